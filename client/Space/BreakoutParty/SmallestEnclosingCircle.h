#pragma once

#include <cmath>
#include <span>

namespace tandemere::client {

/// A point of the plane.
struct CirclePoint {
  double X = 0;
  double Y = 0;

  CirclePoint Subtract(CirclePoint p) const { return {X - p.X, Y - p.Y}; }
  double Cross(CirclePoint p) const { return X * p.Y - Y * p.X; }
  double Distance(CirclePoint p) const { return std::hypot(X - p.X, Y - p.Y); }
};

/// The default value, whose radius is negative, stands for no circle and contains nothing.
struct Circle {
  /// Lets points on the boundary count as inside despite rounding.
  static constexpr double kMultiplicativeEpsilon = 1 + 1e-14;

  CirclePoint Center;
  double Radius = -1;

  bool IsValid() const { return Radius >= 0; }
  bool Contains(CirclePoint p) const { return Center.Distance(p) <= Radius * kMultiplicativeEpsilon; }
  bool Contains(std::span<const CirclePoint> points) const;
};

namespace SmallestEnclosingCircle {

/// The smallest circle that contains all the points, in expected linear time; no circle for no points.
Circle MakeCircle(std::span<const CirclePoint> points);
/// The circle that has these two at opposite ends.
Circle MakeDiameter(CirclePoint a, CirclePoint b);
/// The circle through three points; none when they lie on one line.
Circle MakeCircumcircle(CirclePoint a, CirclePoint b, CirclePoint c);

}  // namespace SmallestEnclosingCircle
}  // namespace tandemere::client
