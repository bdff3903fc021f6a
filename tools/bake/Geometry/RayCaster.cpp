/*
 * Finds the nearest triangle that a ray hits by walking a tree of boxes laid out flat in a vector.
 * Build sorts triangle numbers in order_, leaving the triangles in place, and stores a box ahead
 * of the boxes under it. Cast can then run forwards through the vector without a stack: it steps
 * to the next box when the ray crosses one and jumps to Skip when it misses. Each triangle hit
 * shortens the reach, so boxes farther off drop out.
 */
#include "tools/bake/Geometry/RayCaster.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace tandemere::bake {
namespace {

constexpr int kLeafSize = 4;

/// Boxes and triangles are widened by this much, so that a ray along a shared edge cannot slip between two.
constexpr float kSlack = 1e-4f;

// The ray is inside the box between the last plane it enters and the first it leaves; 0 and
// `reach` limit this to the stretch being searched.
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
  // Near zero where the ray runs parallel to the triangle or the triangle has no area. Either sign
  // passes, so both sides can be hit.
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

RayCaster::RayCaster(std::vector<Triangle> triangles) : triangles_(std::move(triangles)), order_(triangles_.size()) {
  std::iota(order_.begin(), order_.end(), 0);
  if (!order_.empty()) Build(0, static_cast<int>(order_.size()));
}

void RayCaster::Build(int begin, int end) {
  Bounds extent;
  for (int i = begin; i < end; ++i) {
    for (const Vec3 corner : triangles_[order_[i]]) extent.Add(corner);
  }
  // An index, since the recursion grows boxes_ and could leave a reference dangling.
  const size_t index = boxes_.size();
  boxes_.push_back({extent, begin, end, 0});
  if (end - begin > kLeafSize) {
    const int axis = std::ranges::max({0, 1, 2}, {}, [&](int candidate) { return extent.Size()[candidate]; });
    const auto centre = [&](int i) { return (triangles_[i][0] + triangles_[i][1] + triangles_[i][2])[axis]; };
    // The split is by count, which bounds the depth even if all centres coincide: ten triangles
    // give 5 and 5, then 2 and 3 from each.
    const int middle = (begin + end) / 2;
    std::ranges::nth_element(order_.begin() + begin, order_.begin() + middle, order_.begin() + end, {}, centre);
    Build(begin, middle);
    Build(middle, end);
  }
  boxes_[index].Skip = static_cast<int>(boxes_.size());
}

std::optional<RayCaster::Hit> RayCaster::Cast(Vec3 origin, Vec3 direction, float reach) const {
  // A zero component becomes 1e-20, because its inverse would be infinite and infinity times a
  // zero offset is NaN in Crosses.
  const Vec3 inverse = 1.0f / glm::mix(direction, Vec3(1e-20f), glm::equal(direction, Vec3(0)));
  std::optional<Hit> nearest;
  for (size_t index = 0; index < boxes_.size();) {
    const Box& box = boxes_[index];
    if (!Crosses(box.Extent, origin, inverse, reach)) {
      index = box.Skip;
      continue;
    }
    // This is the first child of an inner box; for a leaf it equals Skip.
    ++index;
    if (box.End - box.Begin > kLeafSize) continue;
    for (int i = box.Begin; i < box.End; ++i) {
      if (const auto hit = Intersect(triangles_[order_[i]], order_[i], origin, direction, reach)) {
        nearest = hit;
        reach = hit->Distance;
      }
    }
  }
  return nearest;
}

}  // namespace tandemere::bake
