#pragma once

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
  static std::optional<ColorRGBA> Parse(std::string_view text);

  friend constexpr bool operator==(ColorRGBA, ColorRGBA) = default;
};

}  // namespace tandemere::lockstep
