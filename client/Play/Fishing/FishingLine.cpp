/*
 * Computes the curve of a fishing line as a cubic Bezier: Trace samples PointAt at even steps,
 * PointAt places the two raised control points and hands them to Bezier, and BlendedTowards mixes
 * two shapes while one gives way to the other.
 */
#include "client/Play/Fishing/FishingLine.h"

namespace tandemere::client {

void LineStateProperties::Describe(Fields<LineStateProperties>& fields) {
  fields.Authored("p1", &LineStateProperties::P1);
  fields.Authored("p1Percentage", &LineStateProperties::P1Percentage);
  fields.Authored("p2", &LineStateProperties::P2);
  fields.Authored("p2Percentage", &LineStateProperties::P2Percentage);
  fields.Authored("clampMinHeight", &LineStateProperties::ClampMinHeight);
}

// The clamp flag cannot be mixed, so it comes from this shape whatever the share.
LineStateProperties LineStateProperties::BlendedTowards(const LineStateProperties& other, float share) const {
  return {Lerp(P1, other.P1, share), Lerp(P1Percentage, other.P1Percentage, share), Lerp(P2, other.P2, share),
          Lerp(P2Percentage, other.P2Percentage, share), ClampMinHeight};
}

Vec3 LineStateProperties::PointAt(Vec3 start, Vec3 end, float curve_multiplier, float t) const {
  const Vec3 first = LerpUnclamped(start, end, P1Percentage) + kUp * (P1 * curve_multiplier);
  const Vec3 second = LerpUnclamped(start, end, P2Percentage) + kUp * (P2 * curve_multiplier);
  return Bezier(start, first, second, end, t);
}

void LineStateProperties::Trace(Vec3 start, Vec3 end, float curve_multiplier, std::span<Vec3> points) const {
  for (size_t i = 0; i < points.size(); ++i) {
    // Dividing by the size, not the size minus one, leaves the end out: four points get t of 0,
    // 0.25, 0.5 and 0.75.
    points[i] = PointAt(start, end, curve_multiplier, static_cast<float>(i) / static_cast<float>(points.size()));
    if (ClampMinHeight) points[i].y = std::max(points[i].y, end.y);
  }
}

Vec3 Bezier(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
  const float u = 1 - t;
  return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
}

}  // namespace tandemere::client
