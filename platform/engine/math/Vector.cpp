/*
 * Implements the vector, angle and rotation helpers on top of glm, taking and returning degrees
 * while the trigonometry inside runs in radians. Directions pass through one normalising helper
 * that turns very short vectors into exact zero, and the rotation builders compare against that
 * zero to pick a fallback instead of dividing by nothing.
 */
#include "platform/engine/math/Vector.h"

#include "platform/engine/math/Math.h"

namespace tandemere::engine {
namespace {

constexpr float kShortest = 1e-5f;

template <class Vector>
Vector UnitOrZero(Vector vector) {
  const float length = glm::length(vector);
  return length > kShortest ? vector / length : Vector(0);
}

template <class Vector>
Vector Shortened(Vector vector, float max_length) {
  const float length = glm::length(vector);
  return length > max_length && length > 0 ? vector * (max_length / length) : vector;
}

}  // namespace

Vec2 Normalized(Vec2 vector) { return UnitOrZero(vector); }
Vec3 Normalized(Vec3 vector) { return UnitOrZero(vector); }
Vec2 ClampLength(Vec2 vector, float max_length) { return Shortened(vector, max_length); }
Vec3 ClampLength(Vec3 vector, float max_length) { return Shortened(vector, max_length); }

Vec3 MoveTowards(Vec3 current, Vec3 target, float max_distance) {
  // Returning the target itself within reach prevents overshoot and lets repeated calls arrive
  // exactly.
  return glm::distance(current, target) <= max_distance ? target : current + Shortened(target - current, max_distance);
}

Vec3 ProjectOnPlane(Vec3 vector, Vec3 unit_normal) { return vector - unit_normal * glm::dot(vector, unit_normal); }

float Angle(Vec3 from, Vec3 to) {
  // Adding 0.f turns a dot product of -0 into +0; atan2(0, -0) would give 180 degrees for a zero
  // vector instead of 0.
  return std::atan2(glm::length(glm::cross(from, to)), glm::dot(from, to) + 0.f) * kRadiansToDegrees;
}

float SignedAngle(Vec3 from, Vec3 to, Vec3 axis) {
  return Angle(from, to) * Sign(glm::dot(axis, glm::cross(from, to)));
}

float SignedAngle(Vec2 from, Vec2 to) { return SignedAngle(Vec3(from, 0), Vec3(to, 0), kForward); }

float Angle(Quat from, Quat to) {
  // A quaternion and its negation are the same rotation, hence the absolute value; the cap keeps
  // rounding above 1 from making acos return NaN.
  return 2 * std::acos(std::min(std::abs(glm::dot(from, to)), 1.f)) * kRadiansToDegrees;
}

Quat Euler(Vec3 degrees) {
  return AngleAxis(degrees.y, kUp) * AngleAxis(degrees.x, kRight) * AngleAxis(degrees.z, kForward);
}

Vec3 EulerAngles(Quat rotation) {
  const Mat3 axes = glm::mat3_cast(glm::normalize(rotation));
  const float level = std::hypot(axes[2].x, axes[2].z);
  // Pitch is negated because turning about x by a positive angle tips z downwards: a forward of
  // (0, 1, 0) gives -90, which wraps to 270.
  Vec3 radians(std::atan2(-axes[2].y, level), std::atan2(axes[2].x, axes[2].z), std::atan2(axes[0].y, axes[1].y));
  // Looking straight up or down, yaw and roll are one turn; give all of it to yaw.
  if (level < 1e-4f) radians = {radians.x, std::atan2(-axes[0].z, axes[0].x), 0};
  // Tiny angles become 0 first, so that rounding noise just below zero doesn't show up as nearly
  // 360.
  const auto wrap = [](float angle) { return std::abs(angle) < 1e-6f ? 0 : Repeat(angle * kRadiansToDegrees, 360); };
  return {wrap(radians.x), wrap(radians.y), wrap(radians.z)};
}

Quat AngleAxis(float degrees, Vec3 axis) {
  const Vec3 unit = Normalized(axis);
  return unit == kZero ? kIdentity : glm::angleAxis(degrees * kDegreesToRadians, unit);
}

Quat LookRotation(Vec3 forward, Vec3 up) {
  const Vec3 z = Normalized(forward);
  const Vec3 x = Normalized(glm::cross(up, z));
  // The cross product vanishes when `forward` is parallel to `up` or either is zero, leaving no
  // sideways axis to build from.
  if (x == kZero) return FromToRotation(kForward, z);
  return glm::quat_cast(Mat3(x, glm::cross(z, x), z));
}

Quat FromToRotation(Vec3 from, Vec3 to) {
  from = Normalized(from);
  to = Normalized(to);
  if (from == kZero || to == kZero) return kIdentity;
  return Quat(from, to);
}

Quat Slerp(Quat from, Quat to, float t) { return glm::normalize(glm::slerp(from, to, Clamp01(t))); }

Mat4 ComposeMatrix(Vec3 position, Quat rotation, Vec3 scale) {
  const Mat3 axes = glm::mat3_cast(rotation);
  // Each column is a rotated axis times its own scale, so the scale acts along the object's axes
  // before rotation.
  return {Vec4(axes[0] * scale.x, 0), Vec4(axes[1] * scale.y, 0), Vec4(axes[2] * scale.z, 0), Vec4(position, 1)};
}

}  // namespace tandemere::engine
