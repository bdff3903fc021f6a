#pragma once

#include <cmath>
#include <optional>

#include "platform/engine/math/Vector.h"

namespace tandemere::engine {

/// A half-line with a unit direction.
struct Ray {
  Vec3 Origin{0};
  Vec3 Direction{0, 0, 1};

  Vec3 At(float distance) const { return Origin + Direction * distance; }
};

/// The points p with dot(Normal, p) + Distance = 0; the normal is a unit vector.
struct Plane {
  Vec3 Normal{0, 1, 0};
  float Distance = 0;

  static Plane Through(Vec3 point, Vec3 unit_normal) { return {unit_normal, -glm::dot(unit_normal, point)}; }

  /// Positive on the normal's side.
  float SignedDistance(Vec3 point) const { return glm::dot(Normal, point) + Distance; }
  /// How far along the ray the plane lies, unless the ray runs beside it or away from it.
  std::optional<float> Raycast(const Ray& ray) const {
    const float approach = glm::dot(Normal, ray.Direction);
    if (std::abs(approach) < 1e-7f) return std::nullopt;
    const float distance = -SignedDistance(ray.Origin) / approach;
    return distance >= 0 ? std::optional(distance) : std::nullopt;
  }
};

}  // namespace tandemere::engine
