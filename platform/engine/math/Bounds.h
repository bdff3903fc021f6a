#pragma once

#include <span>

#include "platform/engine/math/Vector.h"

namespace tandemere::engine {

/// An axis-aligned box.
struct Bounds {
  Vec3 Center{0};
  /// Half the size.
  Vec3 Extents{0};

  static Bounds FromCorners(Vec3 min, Vec3 max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }
  /// Of size zero, at the origin, when there are no points.
  static Bounds Around(std::span<const Vec3> points) {
    Vec3 min = points.empty() ? kZero : points.front(), max = min;
    for (const Vec3& point : points) {
      min = glm::min(min, point);
      max = glm::max(max, point);
    }
    return FromCorners(min, max);
  }

  Vec3 Min() const { return Center - Extents; }
  Vec3 Max() const { return Center + Extents; }
  Vec3 Size() const { return Extents * 2.f; }
  Vec3 ClosestPoint(Vec3 point) const { return glm::clamp(point, Min(), Max()); }
  bool Contains(Vec3 point) const { return ClosestPoint(point) == point; }

  void Encapsulate(Vec3 point) { Encapsulate(Bounds{point, kZero}); }
  void Encapsulate(const Bounds& other) {
    *this = FromCorners(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
  }

  /// The box around this one after an affine transform.
  Bounds Transformed(const Mat4& matrix) const {
    const Vec4 reach =
        glm::abs(matrix[0]) * Extents.x + glm::abs(matrix[1]) * Extents.y + glm::abs(matrix[2]) * Extents.z;
    return {TransformPoint(matrix, Center), Vec3(reach)};
  }
};

}  // namespace tandemere::engine
