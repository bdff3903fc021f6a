#pragma once

#include <array>
#include <vector>

#include "tools/bake/Geometry/Maths.h"
#include "tools/bake/Geometry/Surface.h"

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

/// Points of (radius, height) that a lathe turns about the y axis. The outside is on the right of the line, so a
/// solid's profile runs from bottom to top.
using Profile = std::vector<Vec2>;

struct LatheOptions {
  int Sides = 12;
  float Arc = 360;       ///< Degrees, centred on +z.
  float Crease = 50;     ///< The profile shades as a sharp edge where it turns by more degrees than this.
  int StepsPerBand = 1;  ///< Profile segments that count as one band.
};

Surface Lathe(const Profile& profile, const LatheOptions& options);

/// A cylinder or cut cone centred on the origin whose rims are rounded over `steps` segments.
Profile CylinderProfile(float bottom_radius, float top_radius, float height, float rounding, int steps);

/// A capsule centred on the origin; `height` includes both ends, so twice the radius gives a ball.
Profile CapsuleProfile(float radius, float height, int rings);

Profile TorusProfile(float radius, float thickness, int rings);

/// A box centred on the origin whose edges are rounded over `steps` segments.
Surface RoundedBox(Vec3 size, float rounding, int steps);

/// An outline in the xy plane, thickened equally to both sides, with its two rims rounded over `steps` segments.
Surface Extrusion(const Outline& outline, float depth, float rounding, int steps);

/// A wall that stands on an outline of (x, z) points and faces inwards.
Surface Fence(const Outline& outline, float height);

/// An outline in the xy plane, facing +z.
Surface Sheet(const Outline& outline);

/// A strip that faces up along a path. `widths` are spread evenly over the path's points.
Surface Ribbon(const std::vector<Vec3>& path, const std::vector<float>& widths, int steps_per_band);

enum class TubeEnd { Round, Flat, Open };

struct TubeOptions {
  std::vector<float> Radii;  ///< Spread evenly over the path's points.
  int Sides = 8;
  float Flatten = 1;  ///< Thickness along `Facing` as a share of the width.
  Vec3 Facing = kForward;
  bool Closed = false;
  std::array<TubeEnd, 2> Ends{TubeEnd::Round, TubeEnd::Round};
  int StepsPerBand = 1;
};

Surface Tube(const std::vector<Vec3>& path, const TubeOptions& options);

struct ShellOptions {
  /// How many degrees down from the top the shell reaches, spread evenly from the front (+z) round to the back and
  /// mirrored. With exactly one value for each side they go all the way round instead, by way of +x.
  std::vector<float> Edge;
  int Sides = 16;
  int Rings = 5;
  float Rim = 0;   ///< How far the edge folds inwards, as a share of the radius.
  float Hang = 0;  ///< From 0 to 1: how far what is below the equator falls straight instead of curving under.
};

/// The upper part of the unit sphere, down to an uneven edge: hair, hoods, beards, tree tops.
Surface Shell(const ShellOptions& options);

/// Pushes a point of the unit sphere towards the cube around it; `amount` runs from 0 to just under 1.
Vec3 Boxy(Vec3 point, float amount);

}  // namespace tandemere::bake
