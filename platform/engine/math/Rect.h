#pragma once

#include "platform/engine/math/Vector.h"

namespace tandemere::engine {

/// An upright rectangle, given by its bottom-left corner and its size.
struct Rect {
  float X = 0;
  float Y = 0;
  float Width = 0;
  float Height = 0;

  static Rect FromCorners(Vec2 min, Vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

  Vec2 Min() const { return {X, Y}; }
  Vec2 Max() const { return {X + Width, Y + Height}; }
  Vec2 Size() const { return {Width, Height}; }
  Vec2 Center() const { return Min() + Size() * 0.5f; }
  /// The left and bottom edges are inside, the right and top ones outside.
  bool Contains(Vec2 point) const {
    return point.x >= X && point.y >= Y && point.x < X + Width && point.y < Y + Height;
  }
  /// Of size zero when the two don't meet.
  Rect Intersection(const Rect& other) const {
    const Vec2 min = glm::max(Min(), other.Min());
    return FromCorners(min, glm::max(min, glm::min(Max(), other.Max())));
  }

  bool operator==(const Rect&) const = default;
};

}  // namespace tandemere::engine
