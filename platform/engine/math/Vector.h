#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// Space is left-handed: x right, y up, z forward. Angles are in degrees; Euler angles apply z, then x, then y.
namespace tandemere::engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat3 = glm::mat3;
using Mat4 = glm::mat4;

// glm leaves default-constructed values uninitialised, so members need one of these.
inline const Vec3 kZero{0, 0, 0};
inline const Vec3 kOne{1, 1, 1};
inline const Vec3 kRight{1, 0, 0};
inline const Vec3 kUp{0, 1, 0};
inline const Vec3 kForward{0, 0, 1};
inline const Quat kIdentity{1, 0, 0, 0};

/// The unit vector, or zero for a vector shorter than 1e-5.
Vec2 Normalized(Vec2 vector);
Vec3 Normalized(Vec3 vector);
Vec2 ClampLength(Vec2 vector, float max_length);
Vec3 ClampLength(Vec3 vector, float max_length);
inline float SquaredLength(Vec2 vector) { return glm::dot(vector, vector); }
inline float SquaredLength(Vec3 vector) { return glm::dot(vector, vector); }
Vec3 MoveTowards(Vec3 current, Vec3 target, float max_distance);
Vec3 ProjectOnPlane(Vec3 vector, Vec3 unit_normal);

/// From 0 to 180; 0 when either vector is zero.
float Angle(Vec3 from, Vec3 to);
/// Positive when the turn is clockwise seen from the tip of `axis`.
float SignedAngle(Vec3 from, Vec3 to, Vec3 axis);
/// Positive counter-clockwise.
float SignedAngle(Vec2 from, Vec2 to);
float Angle(Quat from, Quat to);

Quat Euler(Vec3 degrees);
inline Quat Euler(float x, float y, float z) { return Euler(Vec3(x, y, z)); }
/// Each angle from 0 up to 360.
Vec3 EulerAngles(Quat rotation);
Quat AngleAxis(float degrees, Vec3 axis);
/// Turns z towards `forward`, keeping y as near to `up` as it can. The identity for a zero `forward`.
Quat LookRotation(Vec3 forward, Vec3 up = kUp);
Quat FromToRotation(Vec3 from, Vec3 to);
/// Along the shorter arc; `t` is clamped to 0..1.
Quat Slerp(Quat from, Quat to, float t);

/// Scales, then rotates, then moves.
Mat4 ComposeMatrix(Vec3 position, Quat rotation, Vec3 scale);
inline Vec3 TransformPoint(const Mat4& matrix, Vec3 point) { return Vec3(matrix * Vec4(point, 1)); }
/// With the perspective divide.
inline Vec3 ProjectPoint(const Mat4& matrix, Vec3 point) {
  const Vec4 projected = matrix * Vec4(point, 1);
  return Vec3(projected) / projected.w;
}
inline Vec3 TransformVector(const Mat4& matrix, Vec3 vector) { return Vec3(matrix * Vec4(vector, 0)); }

}  // namespace tandemere::engine
