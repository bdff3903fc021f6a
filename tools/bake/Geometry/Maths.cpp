/*
 * Supplies the rotation, vector and noise helpers of the baker, and a ray caster over a fixed set
 * of triangles. The noise is built by chaining MixSeed, so it depends on its arguments alone. The
 * ray caster sorts triangle indices into nested boxes once, when constructed; Cast then walks the
 * finished boxes without changing them.
 */
#include "tools/bake/Geometry/Maths.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace tandemere::bake {

Quat FromEuler(Vec3 degrees) {
  const Vec3 angles = glm::radians(degrees);
  return glm::angleAxis(angles.y, kUp) * glm::angleAxis(angles.x, kRight) * glm::angleAxis(angles.z, kForward);
}

// Undoes FromEuler by reading the turned axes: the forward column is (sin yaw cos pitch, -sin
// pitch, cos yaw cos pitch), so yaw and pitch come from it and roll from the heights of the other
// two. Pitch stays within -90 to 90.
Vec3 ToEuler(Quat rotation) {
  const Mat3 axes = glm::mat3_cast(rotation);
  const float level = std::hypot(axes[2].x, axes[2].z);
  const float pitch = std::atan2(-axes[2].y, level);
  // Looking straight up or down, yaw and roll turn about the same axis, so yaw takes all of it.
  if (level < 1e-4f) return glm::degrees(Vec3(pitch, std::atan2(-axes[0].z, axes[0].x), 0));
  return glm::degrees(Vec3(pitch, std::atan2(axes[2].x, axes[2].z), std::atan2(axes[0].y, axes[1].y)));
}

// Keeps forward exactly and rebuilds the other axes by cross products, which removes scale and
// shear. The matrix's x column is never read, so a mirrored x cannot produce an invalid rotation.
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
  // Starts from an axis that is not nearly parallel to `direction`; otherwise the subtraction
  // would leave almost nothing to normalize.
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

// Keeps 24 bits, which a float holds exactly, so the largest result is (2^24 - 1) / 2^24 and
// rounding cannot reach 1.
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
      // Neighbouring cells hash a shared corner from the same whole coordinates, so the noise is
      // continuous across their border.
      hash = MixSeed(hash, static_cast<uint32_t>(static_cast<int>(cell[axis]) + far));
      weight *= far ? blend[axis] : 1 - blend[axis];
    }
    sum += weight * Random(hash);
  }
  return 2 * sum - 1;
}

namespace {

constexpr int kLeafSize = 4;

/// Boxes and triangles are widened by this much, so that a ray along a shared edge cannot slip between two.
constexpr float kSlack = 1e-4f;

bool Crosses(const Bounds& box, Vec3 origin, Vec3 inverse_direction, float reach) {
  const Vec3 low = (box.Min - kSlack - origin) * inverse_direction;
  const Vec3 high = (box.Max + kSlack - origin) * inverse_direction;
  const Vec3 enter = glm::min(low, high), leave = glm::max(low, high);
  return std::max({enter.x, enter.y, enter.z, 0.0f}) <= std::min({leave.x, leave.y, leave.z, reach});
}

std::optional<RayCaster::Hit> Intersect(const Triangle& triangle, int index, Vec3 origin, Vec3 direction, float reach) {
  const Vec3 first = triangle[1] - triangle[0], second = triangle[2] - triangle[0];
  const Vec3 across = glm::cross(direction, second);
  const float determinant = glm::dot(first, across);
  // A ray parallel to the plane or a triangle without area. The sign is ignored, so back faces are
  // hit as well.
  if (std::abs(determinant) < 1e-12f) return std::nullopt;
  const Vec3 offset = origin - triangle[0];
  const Vec3 along = glm::cross(offset, first);
  const float u = glm::dot(offset, across) / determinant;
  const float v = glm::dot(direction, along) / determinant;
  const float distance = glm::dot(second, along) / determinant;
  if (u < -kSlack || v < -kSlack || u + v > 1 + kSlack || distance < 0 || distance >= reach) return std::nullopt;
  return RayCaster::Hit{distance, index, {1 - u - v, u, v}, Direction(glm::cross(first, second))};
}

}  // namespace

// Just `order_` gets rearranged, so a hit's index still refers to the list as given. `triangles_`
// must be declared before `order_`, whose size is read from it.
RayCaster::RayCaster(std::vector<Triangle> triangles) : triangles_(std::move(triangles)), order_(triangles_.size()) {
  std::iota(order_.begin(), order_.end(), 0);
  if (!order_.empty()) Build(0, static_cast<int>(order_.size()));
}

void RayCaster::Build(int begin, int end) {
  Bounds extent;
  for (int i = begin; i < end; ++i) {
    for (const Vec3 corner : triangles_[order_[i]]) extent.Add(corner);
  }
  const size_t index = boxes_.size();
  boxes_.push_back({extent, begin, end, 0});
  if (end - begin > kLeafSize) {
    const int axis = std::ranges::max({0, 1, 2}, {}, [&](int candidate) { return extent.Size()[candidate]; });
    const auto centre = [&](int i) { return (triangles_[i][0] + triangles_[i][1] + triangles_[i][2])[axis]; };
    const int middle = (begin + end) / 2;
    std::ranges::nth_element(order_.begin() + begin, order_.begin() + middle, order_.begin() + end, {}, centre);
    Build(begin, middle);
    Build(middle, end);
  }
  // Set by index once the children are in, as their pushes may move the boxes in memory. Ten
  // triangles give [0, 10), [0, 5), [0, 2), [2, 5), [5, 10), [5, 7), [7, 10), with skips 7, 4, 3,
  // 4, 7, 6, 7.
  boxes_[index].Skip = static_cast<int>(boxes_.size());
}

std::optional<RayCaster::Hit> RayCaster::Cast(Vec3 origin, Vec3 direction, float reach) const {
  // A zero component becomes tiny instead, since an infinite inverse times a zero offset would be
  // NaN in Crosses.
  const Vec3 inverse = 1.0f / glm::mix(direction, Vec3(1e-20f), glm::equal(direction, Vec3(0)));
  std::optional<Hit> nearest;
  for (size_t index = 0; index < boxes_.size();) {
    const Box& box = boxes_[index];
    if (!Crosses(box.Extent, origin, inverse, reach)) {
      index = box.Skip;
      continue;
    }
    ++index;
    if (box.End - box.Begin > kLeafSize) continue;
    for (int i = box.Begin; i < box.End; ++i) {
      if (const auto hit = Intersect(triangles_[order_[i]], order_[i], origin, direction, reach)) {
        nearest = hit;
        // Shortening the reach makes later hits nearer by necessity and lets Crosses skip boxes
        // that start beyond this one.
        reach = hit->Distance;
      }
    }
  }
  return nearest;
}

}  // namespace tandemere::bake
