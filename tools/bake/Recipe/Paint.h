#pragma once

#include <vector>

#include "tools/bake/Recipe/Value.h"

namespace tandemere::bake {

/// A colour, and how much the two colours chosen at run time multiply it.
struct Paint {
  Vec4 Color{1};        ///< sRGB and opacity.
  Vec2 Replacement{0};  ///< The weights of the skin colour and of the part's own colour.

  bool operator==(const Paint&) const = default;
  Paint operator*(float share) const { return {Color * share, Replacement * share}; }
  Paint operator+(const Paint& other) const { return {Color + other.Color, Replacement + other.Replacement}; }
};

/// Reads factors joined by '*': palette names, "#rrggbb[aa]", a brightness, an opacity such as "40%", "$parameter",
/// "skin" and "own".
Paint ReadPaint(const Value& value);

/// One paint, or the evenly spaced stops of a gradient. An absent value is white.
std::vector<Paint> ReadGradient(const Value& value);

}  // namespace tandemere::bake
