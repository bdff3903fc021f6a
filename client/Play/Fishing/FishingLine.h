#pragma once

#include <span>

#include "client/Prelude.h"

namespace tandemere::client {

/// The shape of a cubic curve between two points. Each control point lies a fraction of the way along the straight
/// line, raised by a height.
struct LineStateProperties {
  static void Describe(Fields<LineStateProperties>& fields);

  float P1 = 0;
  float P1Percentage = 0;
  float P2 = 0;
  float P2Percentage = 0;
  /// Keeps the line from hanging lower than its end.
  bool ClampMinHeight = false;

  /// This shape with its control points moved a share of the way to another's.
  LineStateProperties BlendedTowards(const LineStateProperties& other, float share) const;
  /// The point at `t` from 0 to 1, with the heights scaled by `curve_multiplier`.
  Vec3 PointAt(Vec3 start, Vec3 end, float curve_multiplier, float t) const;
  /// Fills `points` at even steps, from the start itself to one step short of the end.
  void Trace(Vec3 start, Vec3 end, float curve_multiplier, std::span<Vec3> points) const;
};

Vec3 Bezier(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t);

}  // namespace tandemere::client
