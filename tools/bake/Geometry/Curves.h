#pragma once

#include <array>
#include <vector>

#include "tools/bake/Geometry/Maths.h"

namespace tandemere::bake {

/// The corners of a flat polygon, without the first one repeated.
using Outline = std::vector<Vec2>;

/// A smooth curve through `points`, with `steps` segments between each two. One step returns the points themselves.
template <class Point>
std::vector<Point> Spline(const std::vector<Point>& points, int steps, bool closed) {
  const int count = static_cast<int>(points.size());
  const auto at = [&](int index) {
    if (closed) return points[(index + count) % count];
    // Open ends carry on in a straight line.
    if (index < 0) return 2.0f * points[0] - points[1];
    if (index >= count) return 2.0f * points[count - 1] - points[count - 2];
    return points[index];
  };
  std::vector<Point> curve;
  for (int index = 0; index < (closed ? count : count - 1); ++index) {
    const Point a = at(index - 1), b = at(index), c = at(index + 1), d = at(index + 2);
    for (int step = 0; step < steps; ++step) {
      const float t = static_cast<float>(step) / static_cast<float>(steps);
      curve.push_back(Hermite(b, (c - a) / 2.0f, c, (d - b) / 2.0f, t));
    }
  }
  if (!closed) curve.push_back(points.back());
  return curve;
}

/// The same outline, running anticlockwise.
Outline Anticlockwise(Outline outline);

/// An anticlockwise outline with every edge moved inwards by `distance`.
Outline Inset(const Outline& outline, float distance);

/// A star with a point at the top; equal radii give a regular polygon of twice the corners.
Outline Star(int points, float outer_radius, float inner_radius);

/// Cuts a simple anticlockwise outline, convex or not, into triangles of corner indices.
std::vector<std::array<int, 3>> Triangulate(const Outline& outline);

/// Distance from the nearest edge; negative inside.
float SignedDistance(const Outline& outline, Vec2 point);

/// Distance from a line through `points`.
float DistanceToLine(const std::vector<Vec2>& points, Vec2 point);

}  // namespace tandemere::bake
