#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "platform/engine/math/Bounds.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Ray.h"
#include "platform/engine/math/Rect.h"
#include "platform/engine/math/Vector.h"

// Scalar helpers, and every small maths type in one include.
namespace tandemere::engine {

inline constexpr float kPi = std::numbers::pi_v<float>;
inline constexpr float kDegreesToRadians = kPi / 180;
inline constexpr float kRadiansToDegrees = 180 / kPi;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

/// NaN gives 0.
constexpr float Clamp01(float value) { return value > 0 ? std::min(value, 1.f) : 0; }
/// Unlike std::clamp, defined for crossed limits: the lower one is tested first.
constexpr float Clamp(float value, float low, float high) { return value < low ? low : std::min(value, high); }
/// 1 for zero.
constexpr float Sign(float value) { return value < 0 ? -1.f : 1.f; }

template <class T>
T LerpUnclamped(const T& from, const T& to, float t) {
  return from + (to - from) * t;
}
template <class T>
T Lerp(const T& from, const T& to, float t) {
  return LerpUnclamped(from, to, Clamp01(t));
}
inline float Lerp(float from, float to, float t) { return Lerp<float>(from, to, t); }

/// Where `value` lies between the two, from 0 to 1; 0 when they are equal.
constexpr float InverseLerp(float from, float to, float value) {
  return from == to ? 0 : Clamp01((value - from) / (to - from));
}

inline float SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  return LerpUnclamped(from, to, t * t * (3 - 2 * t));
}

inline float MoveTowards(float current, float target, float max_step) {
  return std::abs(target - current) <= max_step ? target : current + Sign(target - current) * max_step;
}

/// Wraps into 0..length.
inline float Repeat(float value, float length) { return Clamp(value - std::floor(value / length) * length, 0, length); }
inline float PingPong(float value, float length) { return length - std::abs(Repeat(value, 2 * length) - length); }

/// The shorter turn between two angles, above -180 and up to 180 degrees.
inline float DeltaAngle(float from, float to) {
  const float turn = Repeat(to - from, 360);
  return turn > 180 ? turn - 360 : turn;
}
inline float LerpAngle(float from, float to, float t) { return from + DeltaAngle(from, to) * Clamp01(t); }

/// Equal to about six digits.
inline bool Approximately(float a, float b) {
  return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), std::numeric_limits<float>::min());
}

/// One step of a critically damped spring that reaches `target` in about `smooth_time` seconds and never overshoots.
template <class T>
T SpringTowards(const T& current, const T& target, T& velocity, float smooth_time, float delta_time) {
  const float stiffness = 2 / std::max(smooth_time, 1e-4f);
  const float decay = std::exp(-stiffness * delta_time);
  const T offset = current - target;
  const T push = (velocity + offset * stiffness) * delta_time;
  const T remaining = (offset + push) * decay;
  if (glm::dot(offset, remaining) < 0) {
    velocity = T(0);
    return target;
  }
  velocity = (velocity - push * stiffness) * decay;
  return target + remaining;
}

}  // namespace tandemere::engine
