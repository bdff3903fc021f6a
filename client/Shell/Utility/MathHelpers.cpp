/*
 * Blends values across a cube, rounds off stick input and wraps numbers into 0..1, with no state
 * kept between calls.
 */
#include "client/Shell/Utility/MathHelpers.h"

#include "platform/engine/math/Math.h"

namespace tandemere::client::MathHelpers {

float TriLerp2(float x, float y, float z, float q000, float q001, float q010, float q011, float q100, float q101,
               float q110, float q111) {
  using engine::Lerp;
  return Lerp(Lerp(Lerp(q000, q100, x), Lerp(q010, q110, x), y), Lerp(Lerp(q001, q101, x), Lerp(q011, q111, x), y), z);
}

engine::Vec2 MapAxesToCircle(engine::Vec2 axes) {
  // Clamping keeps both roots real. The corner (1, 1) maps to about (0.71, 0.71), which has length
  // 1.
  axes = glm::clamp(axes, -1.f, 1.f);
  return {axes.x * std::sqrt(1 - axes.y * axes.y / 2), axes.y * std::sqrt(1 - axes.x * axes.x / 2)};
}

float Wrap01(float value) {
  // Infinity minus its own floor would be NaN.
  if (std::isinf(value)) return 0;
  const float fraction = value - std::floor(value);
  return value >= 1 && fraction == 0 ? 1 : fraction;
}

}  // namespace tandemere::client::MathHelpers
