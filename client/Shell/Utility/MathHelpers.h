#pragma once

#include "platform/engine/math/Math.h"

namespace tandemere::client::MathHelpers {

/// Interpolates within the unit cube; `qabc` is the value at x = a, y = b, z = c.
inline float TriLerp2(float x, float y, float z, float q000, float q001, float q010, float q011, float q100, float q101,
                      float q110, float q111) {
  using engine::Lerp;
  return Lerp(Lerp(Lerp(q000, q100, x), Lerp(q010, q110, x), y), Lerp(Lerp(q001, q101, x), Lerp(q011, q111, x), y), z);
}

/// Maps the square of stick positions onto the unit disc.
inline engine::Vec2 MapAxesToCircle(engine::Vec2 axes) {
  axes = glm::clamp(axes, -1.f, 1.f);
  return {axes.x * std::sqrt(1 - axes.y * axes.y / 2), axes.y * std::sqrt(1 - axes.x * axes.x / 2)};
}

/// Adds or takes away whole ones until the value lies in 0..1, so 1 and 2 give 1. Infinities give 0.
inline float Wrap01(float value) {
  if (std::isinf(value)) return 0;
  const float fraction = value - std::floor(value);
  return value >= 1 && fraction == 0 ? 1 : fraction;
}

}  // namespace tandemere::client::MathHelpers
