#pragma once

#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tandemere::lockstep {

/// An sRGB colour of four 8-bit channels.
struct ColorRGBA {
  uint8_t R = 0;
  uint8_t G = 0;
  uint8_t B = 0;
  uint8_t A = 0;

  /// Reads "#rrggbb" (opaque) or "#rrggbbaa"; nothing for any other text.
  static std::optional<ColorRGBA> Parse(std::string_view text) {
    const bool has_alpha = text.size() == 9;
    if (!text.starts_with('#') || (text.size() != 7 && !has_alpha)) return std::nullopt;
    uint32_t bits = 0;
    const char* end = text.data() + text.size();
    if (std::from_chars(text.data() + 1, end, bits, 16).ptr != end) return std::nullopt;
    if (!has_alpha) bits = bits << 8 | 0xFF;
    const auto channel = [bits](int shift) { return static_cast<uint8_t>(bits >> shift); };
    return ColorRGBA{channel(24), channel(16), channel(8), channel(0)};
  }

  friend constexpr bool operator==(ColorRGBA, ColorRGBA) = default;
};

}  // namespace tandemere::lockstep
