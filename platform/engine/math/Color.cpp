/*
 * Converts colours from hue, saturation and value, and to and from hex text. Text passes through
 * bytes in both directions, so ToString clamps and rounds through ToBytes.
 */
#include "platform/engine/math/Color.h"

#include <cmath>

#include "platform/core/Text.h"
#include "platform/engine/math/Math.h"

namespace tandemere::engine {

Color Color::FromHsv(float hue, float saturation, float value) {
  const auto channel = [&](float offset) {
    // Hue 0 puts red at sector 5, which clamps to 0 and keeps the full value; green at 3 and blue
    // at 1 both lose value * saturation.
    const float sector = Repeat(offset + hue * 6, 6);
    return value - value * saturation * Clamp01(std::min(sector, 4 - sector));
  };
  return {channel(5), channel(3), channel(1), 1};
}

std::optional<Color> Color::Parse(std::string_view text) {
  if (!text.starts_with('#')) return std::nullopt;
  std::string digits(text.substr(1));
  // "#f80" becomes "ff8800", then gains "ff" as an opaque alpha.
  if (digits.size() == 3) digits = {text[1], text[1], text[2], text[2], text[3], text[3]};
  if (digits.size() == 6) digits += "ff";
  const auto bytes = core::FromHex(digits);
  if (!bytes || bytes->size() != 4) return std::nullopt;
  return FromBytes({(*bytes)[0], (*bytes)[1], (*bytes)[2], (*bytes)[3]});
}

Color32 Color::ToBytes() const {
  const auto byte = [](float channel) { return static_cast<uint8_t>(std::lround(Clamp01(channel) * 255)); };
  return {byte(R), byte(G), byte(B), byte(A)};
}

std::string Color::ToString() const {
  const Color32 c = ToBytes();
  return '#' + core::ToHex(std::array{c.R, c.G, c.B, c.A});
}

}  // namespace tandemere::engine
