/*
 * Packs the hex digits of a colour text into one 32-bit number, red in the top byte, then cuts out
 * the channels.
 */
#include "platform/lockstep/math/ColorRGBA.h"

#include <charconv>

namespace tandemere::lockstep {

std::optional<ColorRGBA> ColorRGBA::Parse(std::string_view text) {
  const bool has_alpha = text.size() == 9;
  if (!text.starts_with('#') || (text.size() != 7 && !has_alpha)) return std::nullopt;
  uint32_t bits = 0;
  const char* end = text.data() + text.size();
  if (std::from_chars(text.data() + 1, end, bits, 16).ptr != end) return std::nullopt;
  // Makes room for an opaque alpha: 0x102030 becomes 0x102030FF.
  if (!has_alpha) bits = bits << 8 | 0xFF;
  const auto channel = [bits](int shift) { return static_cast<uint8_t>(bits >> shift); };
  return ColorRGBA{channel(24), channel(16), channel(8), channel(0)};
}

}  // namespace tandemere::lockstep
