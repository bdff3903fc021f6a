#include "client/Space/BreakoutParty/SmallestEnclosingCircle.h"

#include <algorithm>
#include <random>
#include <vector>

namespace tandemere::client {

bool Circle::Contains(std::span<const CirclePoint> points) const {
  return std::ranges::all_of(points, [this](CirclePoint p) { return Contains(p); });
}

namespace SmallestEnclosingCircle {
namespace {

/// The smallest circle around the points that has `p` and `q` on its boundary.
Circle MakeCircleTwoPoints(std::span<const CirclePoint> points, CirclePoint p, CirclePoint q) {
  const Circle diameter = MakeDiameter(p, q);
  const CirclePoint pq = q.Subtract(p);
  const auto leftwards = [&](CirclePoint point) { return pq.Cross(point.Subtract(p)); };

  // On each side of the line pq, the circle whose centre the points there push furthest out.
  Circle left;
  Circle right;
  for (const CirclePoint r : points) {
    if (diameter.Contains(r)) continue;
    const Circle through = MakeCircumcircle(p, q, r);
    if (!through.IsValid()) continue;
    const double side = leftwards(r);
    const double reach = leftwards(through.Center);
    if (side > 0 && (!left.IsValid() || reach > leftwards(left.Center))) left = through;
    if (side < 0 && (!right.IsValid() || reach < leftwards(right.Center))) right = through;
  }

  if (!left.IsValid()) return right.IsValid() ? right : diameter;
  return !right.IsValid() || left.Radius <= right.Radius ? left : right;
}

/// The smallest circle around the points that has `p` on its boundary.
Circle MakeCircleOnePoint(std::span<const CirclePoint> points, CirclePoint p) {
  Circle circle{p, 0};
  for (size_t i = 0; i < points.size(); ++i) {
    const CirclePoint q = points[i];
    if (circle.Contains(q)) continue;
    circle = circle.Radius == 0 ? MakeDiameter(p, q) : MakeCircleTwoPoints(points.first(i + 1), p, q);
  }
  return circle;
}

double Middle(double a, double b, double c) { return (std::min({a, b, c}) + std::max({a, b, c})) / 2; }
double SquaredLength(CirclePoint p) { return p.X * p.X + p.Y * p.Y; }

}  // namespace

Circle MakeCircle(std::span<const CirclePoint> points) {
  // In a random order few points fall outside the circle so far, which is what makes the time linear.
  std::vector<CirclePoint> shuffled(points.begin(), points.end());
  std::ranges::shuffle(shuffled, std::minstd_rand(std::random_device()()));

  Circle circle;
  for (size_t i = 0; i < shuffled.size(); ++i) {
    if (!circle.Contains(shuffled[i])) circle = MakeCircleOnePoint(std::span(shuffled).first(i + 1), shuffled[i]);
  }
  return circle;
}

Circle MakeDiameter(CirclePoint a, CirclePoint b) {
  const CirclePoint center{(a.X + b.X) / 2, (a.Y + b.Y) / 2};
  return {center, std::max(center.Distance(a), center.Distance(b))};
}

Circle MakeCircumcircle(CirclePoint a, CirclePoint b, CirclePoint c) {
  // Squares lose fewer digits around the middle of the three points than around the origin.
  const CirclePoint origin{Middle(a.X, b.X, c.X), Middle(a.Y, b.Y, c.Y)};
  const CirclePoint u = a.Subtract(origin);
  const CirclePoint v = b.Subtract(origin);
  const CirclePoint w = c.Subtract(origin);
  const double d = 2 * (u.X * (v.Y - w.Y) + v.X * (w.Y - u.Y) + w.X * (u.Y - v.Y));
  if (d == 0) return {};

  const double x = SquaredLength(u) * (v.Y - w.Y) + SquaredLength(v) * (w.Y - u.Y) + SquaredLength(w) * (u.Y - v.Y);
  const double y = SquaredLength(u) * (w.X - v.X) + SquaredLength(v) * (u.X - w.X) + SquaredLength(w) * (v.X - u.X);
  const CirclePoint center{origin.X + x / d, origin.Y + y / d};
  return {center, std::max({center.Distance(a), center.Distance(b), center.Distance(c)})};
}

}  // namespace SmallestEnclosingCircle
}  // namespace tandemere::client
