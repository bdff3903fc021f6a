#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/math/Vector.h"

namespace tandemere::engine {

/// An sRGB colour with a byte for each channel.
struct Color32 {
  uint8_t R = 0;
  uint8_t G = 0;
  uint8_t B = 0;
  uint8_t A = 255;

  bool operator==(const Color32&) const = default;
};

/// An sRGB colour with channels from 0 to 1 and straight alpha.
struct Color {
  float R = 0;
  float G = 0;
  float B = 0;
  float A = 1;

  static constexpr Color FromBytes(Color32 c) { return {c.R / 255.f, c.G / 255.f, c.B / 255.f, c.A / 255.f}; }
  static Color FromVec4(Vec4 v) { return {v.x, v.y, v.z, v.w}; }
  /// All three from 0 to 1.
  static Color FromHsv(float hue, float saturation, float value);
  /// Reads "#rgb", "#rrggbb" or "#rrggbbaa".
  static std::optional<Color> Parse(std::string_view text);

  /// Clamped and rounded.
  Color32 ToBytes() const;
  Vec4 ToVec4() const { return {R, G, B, A}; }
  /// "#rrggbbaa".
  std::string ToString() const;
  constexpr Color WithAlpha(float alpha) const { return {R, G, B, alpha}; }

  bool operator==(const Color&) const = default;
  constexpr Color operator+(const Color& o) const { return {R + o.R, G + o.G, B + o.B, A + o.A}; }
  constexpr Color operator-(const Color& o) const { return {R - o.R, G - o.G, B - o.B, A - o.A}; }
  constexpr Color operator*(const Color& o) const { return {R * o.R, G * o.G, B * o.B, A * o.A}; }
  constexpr Color operator*(float f) const { return {R * f, G * f, B * f, A * f}; }
};

inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kBlack{0, 0, 0, 1};
inline constexpr Color kClear{0, 0, 0, 0};

}  // namespace tandemere::engine
