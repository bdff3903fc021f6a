#include "tools/bake/Geometry/Maths.h"

#include <cmath>

namespace tandemere::bake {

Quat FromEuler(Vec3 degrees) {
  const Vec3 angles = glm::radians(degrees);
  return glm::angleAxis(angles.y, kUp) * glm::angleAxis(angles.x, kRight) * glm::angleAxis(angles.z, kForward);
}

Vec3 ToEuler(Quat rotation) {
  const Mat3 axes = glm::mat3_cast(rotation);
  const float level = std::hypot(axes[2].x, axes[2].z);
  const float pitch = std::atan2(-axes[2].y, level);
  // Looking straight up or down, yaw and roll turn about the same axis, so yaw takes all of it.
  if (level < 1e-4f) return glm::degrees(Vec3(pitch, std::atan2(-axes[0].z, axes[0].x), 0));
  return glm::degrees(Vec3(pitch, std::atan2(axes[2].x, axes[2].z), std::atan2(axes[0].y, axes[1].y)));
}

Quat RotationOf(const Mat4& matrix) {
  const Vec3 forward = Direction(Vec3(matrix[2]), kForward);
  const Vec3 right = Direction(glm::cross(Vec3(matrix[1]), forward), kRight);
  return glm::normalize(glm::quat_cast(Mat3(right, glm::cross(forward, right), forward)));
}

Vec3 Direction(Vec3 vector, Vec3 fallback) {
  const float length = glm::length(vector);
  return length > 1e-12f ? vector / length : fallback;
}

Vec3 Perpendicular(Vec3 direction) {
  const Vec3 guide = std::abs(direction.x) < 0.9f ? kRight : kForward;
  return glm::normalize(guide - direction * glm::dot(guide, direction));
}

Vec3 NearestOnSegment(Vec3 point, Vec3 from, Vec3 to) {
  const Vec3 span = to - from;
  const float squared = glm::dot(span, span);
  if (squared == 0) return from;
  return from + span * glm::clamp(glm::dot(point - from, span) / squared, 0.0f, 1.0f);
}

uint32_t MixSeed(uint32_t seed, uint32_t value) {
  uint32_t bits = seed * 0x01000193u + value + 0x9e3779b9u;
  bits = (bits ^ (bits >> 16)) * 0x7feb352du;
  bits = (bits ^ (bits >> 15)) * 0x846ca68bu;
  return bits ^ (bits >> 16);
}

float Random(uint32_t seed) { return static_cast<float>(MixSeed(seed, 0) >> 8) / (1 << 24); }

float Noise(Vec3 point, uint32_t seed) {
  const Vec3 cell = glm::floor(point);
  const Vec3 blend = glm::smoothstep(0.0f, 1.0f, point - cell);
  float sum = 0;
  for (int corner = 0; corner < 8; ++corner) {
    uint32_t hash = seed;
    float weight = 1;
    for (int axis = 0; axis < 3; ++axis) {
      const int far = (corner >> axis) & 1;
      hash = MixSeed(hash, static_cast<uint32_t>(static_cast<int>(cell[axis]) + far));
      weight *= far ? blend[axis] : 1 - blend[axis];
    }
    sum += weight * Random(hash);
  }
  return 2 * sum - 1;
}

}  // namespace tandemere::bake
