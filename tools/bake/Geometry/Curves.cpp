/*
 * Works on flat outlines held as lists of corners: it orders, shrinks, builds and triangulates
 * them, and measures distances to their edges. Inset and Triangulate take the left of each edge as
 * the inside, so an outline of unknown direction must go through Anticlockwise first.
 * SignedDistance gives the same answer for either direction. No state is kept between calls.
 */
#include "tools/bake/Geometry/Curves.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace tandemere::bake {
namespace {

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Turns the edge a quarter turn to the left, which points inside only if the outline runs
// anticlockwise: (0, 0) to (1, 0) gives (0, 1).
Vec2 InwardNormal(Vec2 from, Vec2 to) { return Vec2(Direction(Vec3(from.y - to.y, to.x - from.x, 0))); }

float DistanceToSegment(Vec2 point, Vec2 from, Vec2 to) {
  return glm::distance(point, Vec2(NearestOnSegment(Vec3(point, 0), Vec3(from, 0), Vec3(to, 0))));
}

/// Whether a corner can be cut off: it is convex and no remaining corner lies in it.
bool IsEar(const Outline& outline, const std::vector<int>& remaining, const std::array<int, 3>& corners) {
  const Vec2 a = outline[corners[0]], b = outline[corners[1]], c = outline[corners[2]];
  if (Cross(b - a, c - b) <= 0) return false;
  return std::ranges::none_of(remaining, [&](int index) {
    const Vec2 p = outline[index];
    // Compared by position, so a second corner at the same place does not block the cut, while one
    // elsewhere on the triangle's border does.
    if (p == a || p == b || p == c) return false;
    return Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 && Cross(a - c, p - c) >= 0;
  });
}

}  // namespace

Outline Anticlockwise(Outline outline) {
  float area = 0;
  for (size_t i = 0; i < outline.size(); ++i) area += Cross(outline[i], outline[(i + 1) % outline.size()]);
  if (area < 0) std::ranges::reverse(outline);
  return outline;
}

Outline Inset(const Outline& outline, float distance) {
  const size_t count = outline.size();
  Outline inset;
  // Dividing the summed normals by 1 + their dot product moves both edges by exactly `distance`: a
  // straight joint sums to 2 and divides by 2, a right angle divides by 1.
  for (size_t i = 0; i < count; ++i) {
    const Vec2 before = InwardNormal(outline[(i + count - 1) % count], outline[i]);
    const Vec2 after = InwardNormal(outline[i], outline[(i + 1) % count]);
    // The floor keeps a needle-sharp corner from shooting across the shape.
    inset.push_back(outline[i] + (before + after) * distance / std::max(1 + glm::dot(before, after), 0.25f));
  }
  return inset;
}

Outline Star(int points, float outer_radius, float inner_radius) {
  Outline outline;
  for (int i = 0; i < 2 * points; ++i) {
    const float angle = kPi * static_cast<float>(i) / static_cast<float>(points);
    outline.push_back(Vec2(-std::sin(angle), std::cos(angle)) * (i % 2 == 0 ? outer_radius : inner_radius));
  }
  return outline;
}

std::vector<std::array<int, 3>> Triangulate(const Outline& outline) {
  std::vector<int> remaining(outline.size());
  std::iota(remaining.begin(), remaining.end(), 0);
  std::vector<std::array<int, 3>> triangles;
  while (remaining.size() >= 3) {
    const size_t count = remaining.size();
    const auto corners_at = [&](size_t i) {
      return std::array{remaining[(i + count - 1) % count], remaining[i], remaining[(i + 1) % count]};
    };
    // Taking the ear with the shortest cut avoids slivers, which shade badly.
    size_t best = 0;
    float shortest = kInfinity;
    for (size_t i = 0; i < count; ++i) {
      const auto corners = corners_at(i);
      const float cut = glm::distance(outline[corners[0]], outline[corners[2]]);
      if (cut >= shortest || !IsEar(outline, remaining, corners)) continue;
      best = i;
      shortest = cut;
    }
    // With no ear left, `best` is still 0 and that corner is dropped without a triangle, so the
    // loop ends on degenerate outlines too.
    if (shortest < kInfinity) triangles.push_back(corners_at(best));
    remaining.erase(remaining.begin() + static_cast<ptrdiff_t>(best));
  }
  return triangles;
}

float SignedDistance(const Outline& outline, Vec2 point) {
  float distance = kInfinity;
  bool inside = false;
  for (size_t i = 0; i < outline.size(); ++i) {
    const Vec2 from = outline[i], to = outline[(i + 1) % outline.size()];
    distance = std::min(distance, DistanceToSegment(point, from, to));
    const bool spans = (from.y > point.y) != (to.y > point.y);
    // Counts the edges crossed by a ray towards +x; an odd count means inside. `spans` includes
    // just one end of an edge, so a ray through a shared corner is not counted twice.
    if (spans && (Cross(to - from, point - from) > 0) == (to.y > from.y)) inside = !inside;
  }
  return inside ? -distance : distance;
}

float DistanceToLine(const std::vector<Vec2>& points, Vec2 point) {
  float distance = kInfinity;
  for (size_t i = 1; i < points.size(); ++i) {
    distance = std::min(distance, DistanceToSegment(point, points[i - 1], points[i]));
  }
  return distance;
}

}  // namespace tandemere::bake
