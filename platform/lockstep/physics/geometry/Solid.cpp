/*
 * Measures solids: their bounds, the nearest surface to a point, the first hit along a path and
 * the overlap of two solids. Most of it rests on `Nearest`, which works in a solid's own frame and
 * returns an outward normal with a distance, negative inside a closed solid. `Sweep` calls it
 * again at each advance, and `Overlap` uses it to place the touch. Outlines and triangles must
 * come from their makers, which reject degenerate input that the later steps could not handle.
 */
#include "platform/lockstep/physics/geometry/Solid.h"

namespace tandemere::lockstep::geometry {
namespace {

/// Flat faces reach this far past their edges, so that rounding opens no cracks between neighbours.
constexpr FP kFaceOverhang = 0.002_fp;

/// A sweep has arrived when this near.
constexpr FP kSweepTolerance = FP::FromRaw(8);
// A path that has neither arrived nor missed after this many advances is reported as a hit at the
// distance reached so far.
constexpr int kMaxSweepSteps = 32;

/// The direction of cross(`a`, `b`), with the low bits that short vectors would otherwise lose.
FPVector3 UnitCross(const FPVector3& a, const FPVector3& b) {
  return FPVector3::Cross(a * FP::kRawOne, b).Normalized();
}

// `plane_normal` must be the one that the corners' own winding gives. Reversing the winding flips
// both it and `along`, so their cross product points out of the outline either way.
Edge MakeEdge(const FPVector3& start, const FPVector3& end, const FPVector3& plane_normal) {
  const FPVector3 along = end - start;
  return {start, along.Normalized(), UnitCross(along, plane_normal), along.Magnitude()};
}

/// The edge that a point lies farthest outside of, which on a convex outline also holds the spot nearest to it.
struct OutermostEdge {
  // The outline must not be empty, as `Side` is read after the loop. Distances are signed: in a
  // square reaching 1 each way, a point at (3, 0.5) scores 2, -4, -0.5 and -1.5, so the first of
  // these edges wins with 2. On a tie the earlier edge stays.
  OutermostEdge(std::span<const Edge> outline, const FPVector3& point) {
    for (const Edge& edge : outline) {
      const FP distance = FPVector3::Dot(point - edge.Start, edge.Outward);
      if (Side != nullptr && distance <= Distance) continue;
      Side = &edge;
      Distance = distance;
    }
    Along = FPVector3::Dot(point - Side->Start, Side->Direction);
  }

  bool IsPastAnEnd() const { return Along < 0 || Along > Side->Length; }
  /// Also false beyond the tip of a sliver, where the overhangs of its two long edges meet far out.
  bool IsOverTheFace() const { return Distance <= 0 || (Distance <= kFaceOverhang && !IsPastAnEnd()); }
  FPVector3 NearestSpot() const { return Side->Start + Scaled(Side->Direction, FPMath::Clamp(Along, 0, Side->Length)); }

  const Edge* Side = nullptr;
  FP Distance;
  FP Along;
};

FP SignOf(FP value) { return value < 0 ? -1 : 1; }

// `offset` leads from the nearest spot to the point. Without a length it has no direction, hence
// the fallback.
Proximity OffAnEdge(const FPVector3& offset, const FPVector3& fallback_normal) {
  const FPVector3 normal = offset == FPVector3::Zero() ? fallback_normal : offset.Normalized();
  return {normal, offset.Magnitude(), false};
}

Proximity Nearest(const Box& box, const FPVector3& point) {
  const FPVector3 local = box.Axes.ToLocal(point - box.Center);
  const FPVector3 beyond = local.Abs() - box.Extents;
  // Past two or three faces at once, the nearest spot lies on an edge or corner. With extents of
  // 1, a local point (4, 5, 0) is beyond by (3, 4, -1); clamping leaves the offset (3, 4, 0) and a
  // distance of 5.
  if ((beyond.X > 0) + (beyond.Y > 0) + (beyond.Z > 0) > 1) {
    const FPVector3 spot = FPVector3::Max(-box.Extents, FPVector3::Min(local, box.Extents));
    return OffAnEdge(box.Axes.ToWorld(local - spot), box.Axes.Up);
  }
  // At most one value is positive here, so the largest names the face the point is outside of or,
  // from within, the face it is least deep under. Values of (-0.5, -1, -0.1) pick `Forward` with a
  // distance of -0.1.
  if (beyond.Y >= beyond.X && beyond.Y >= beyond.Z) return {box.Axes.Up * SignOf(local.Y), beyond.Y};
  if (beyond.X >= beyond.Z) return {box.Axes.Right * SignOf(local.X), beyond.X};
  return {box.Axes.Forward * SignOf(local.Z), beyond.Z};
}

Proximity Nearest(const Prism& prism, const FPVector3& point) {
  const FPVector3 local = prism.Axes.ToLocal(point - prism.Center);
  const OutermostEdge rim(prism.Outline, local);
  const FP above = FPMath::Abs(local.Y) - prism.HalfHeight;
  // Half a unit inside the rim and 0.2 under the cap, -0.2 beats -0.5 and the cap wins.
  if (rim.IsOverTheFace() && above >= rim.Distance) return {prism.Axes.Up * SignOf(local.Y), above};
  if (rim.Distance <= 0 || (above <= 0 && !rim.IsPastAnEnd())) {
    return {prism.Axes.ToWorld(rim.Side->Outward), rim.Distance};
  }
  FPVector3 spot = rim.NearestSpot();
  // The outline lies at height zero, so the spot takes its height from the point, held between the
  // caps.
  spot.Y = FPMath::Clamp(local.Y, -prism.HalfHeight, prism.HalfHeight);
  return OffAnEdge(prism.Axes.ToWorld(local - spot), prism.Axes.Up);
}

FP HeightAbove(const Triangle& triangle, const FPVector3& point) {
  return FPVector3::Dot(point - triangle.Edges[0].Start, triangle.Normal);
}

// The distance is never negative, and over the face the normal turns to the point's side: a height
// of -0.3 gives the reversed normal and 0.3. Callers that care about the back ask `IsBehind`.
Proximity Nearest(const Triangle& triangle, const FPVector3& point) {
  const OutermostEdge rim(triangle.Edges, point);
  if (!rim.IsOverTheFace()) return OffAnEdge(point - rim.NearestSpot(), triangle.Normal);
  const FP height = HeightAbove(triangle, point);
  return {triangle.Normal * SignOf(height), FPMath::Abs(height)};
}

Aabb BoundsOf(const Sphere& sphere) { return Aabb::Around(sphere.Center, sphere.Radius); }

Aabb BoundsOf(const Box& box) {
  const FPBasis unsigned_axes{box.Axes.Right.Abs(), box.Axes.Up.Abs(), box.Axes.Forward.Abs()};
  // With unsigned axes the contributions of all three extents add up, which gives the farthest
  // corner along each world axis.
  return Aabb::Around(box.Center, unsigned_axes.ToWorld(box.Extents));
}

Aabb BoundsOf(const Prism& prism) {
  FPVector3 extents{0, prism.HalfHeight, 0};
  // The box stays centred on the prism, so an outline from -1 to 3 gets an extent of 3 on both
  // sides: roomy, but it holds every corner.
  for (const Edge& edge : prism.Outline) extents = FPVector3::Max(extents, edge.Start.Abs());
  return BoundsOf(Box{prism.Center, prism.Axes, extents});
}

Aabb BoundsOf(const Triangle& triangle) {
  Aabb bounds = Aabb::Around(triangle.Edges[0].Start, 0);
  for (const Edge& edge : triangle.Edges) bounds = bounds.Union(Aabb::Around(edge.Start, 0));
  return bounds;
}

}  // namespace

std::optional<std::vector<Edge>> MakeOutline(std::span<const FPVector2> points) {
  if (points.size() < 3 || points.size() > kMaxOutlinePoints) return std::nullopt;
  const auto corner = [&](size_t index) { return FPVector3::FromXZ(points[index % points.size()]); };
  FPVector3 area;
  // The sum is twice the enclosed area, as a vector whose sign follows the winding. It is zero
  // when all points lie on one line.
  for (size_t i = 0; i < points.size(); ++i) area += FPVector3::Cross(corner(i), corner(i + 1));
  if (area == FPVector3::Zero()) return std::nullopt;

  std::vector<Edge> outline;
  for (size_t i = 0; i < points.size(); ++i) {
    if (corner(i) == corner(i + 1)) return std::nullopt;
    outline.push_back(MakeEdge(corner(i), corner(i + 1), area.Normalized()));
  }
  for (const Edge& edge : outline) {
    // In a convex outline no corner lies outside any edge, so a dent is refused here. The overhang
    // leaves room for rounding.
    if (OutermostEdge(outline, edge.Start).Distance > kFaceOverhang) return std::nullopt;
  }
  return outline;
}

std::optional<Triangle> Triangle::Make(const FPVector3& a, const FPVector3& b, const FPVector3& c) {
  // The order of the corners decides which side is the front; swapping two of them turns the
  // triangle round for `Sweep`.
  const FPVector3 normal = UnitCross(b - a, c - a);
  if (normal == FPVector3::Zero()) return std::nullopt;
  return Triangle{normal, {MakeEdge(a, b, normal), MakeEdge(b, c, normal), MakeEdge(c, a, normal)}};
}

FPVector3 Path::At(FP distance) const { return Start + Scaled(Direction, distance); }

Aabb BoundsOf(const Solid& solid) {
  // Each shape needs an overload of its own. Without one it would convert back to a `Solid` and
  // call this function endlessly.
  return std::visit([](const auto& shape) { return BoundsOf(shape); }, solid);
}

Proximity Nearest(const Sphere& sphere, const FPVector3& point) {
  const Proximity to_center = OffAnEdge(point - sphere.Center, FPVector3::Up());
  return {to_center.Normal, to_center.Distance - sphere.Radius};
}

Proximity Nearest(const Solid& solid, const FPVector3& point) {
  return std::visit([&](const auto& shape) { return Nearest(shape, point); }, solid);
}

// The whole plane counts, not just the part under the face, and a point in the plane is not
// behind.
bool IsBehind(const Solid& solid, const FPVector3& point) {
  const auto* triangle = std::get_if<Triangle>(&solid);
  return triangle != nullptr && HeightAbove(*triangle, point) < 0;
}

std::optional<Impact> Sweep(const Solid& solid, const Path& path) {
  // Triangles stop only what comes from their front.
  if (IsBehind(solid, path.Start)) return std::nullopt;
  // A convex solid lies wholly behind the plane at its nearest spot, so it is always safe to advance up to that plane.
  Impact impact;
  for (int step = 0; step < kMaxSweepSteps; ++step) {
    const FPVector3 point = path.At(impact.Distance);
    const Proximity nearest = Nearest(solid, point);
    // Rounding has carried a line just through a triangle.
    if (nearest.OnFace && nearest.Distance < kFaceOverhang && IsBehind(solid, point)) break;
    const FP gap = nearest.Distance - path.Radius;
    // A line ends up on the surface itself, where it is too late to tell which side it came from.
    if (step == 0 || nearest.Distance > kSweepTolerance) impact.Normal = nearest.Normal;
    // This comes before the check of direction, so a path that starts in contact hits at distance
    // 0 even when it leads away.
    if (gap <= kSweepTolerance) break;

    const FP approach = -FPVector3::Dot(path.Direction, nearest.Normal);
    // Moving along or away from the plane, the path can never reach what lies behind it.
    if (approach <= 0) return std::nullopt;
    // Overstating the approach by its rounding error keeps a long step from going too far.
    impact.Distance += gap / (approach + FP::FromRaw(4));
    if (impact.Distance > path.Length) return std::nullopt;
  }
  return impact;
}

namespace {

/// A few vectors, held without allocating.
class VectorList {
 public:
  void Add(const FPVector3& vector) { vectors_.at(size_++) = vector; }
  const FPVector3* begin() const { return vectors_.data(); }
  const FPVector3* end() const { return vectors_.data() + size_; }

 private:
  std::array<FPVector3, 2 * kMaxOutlinePoints> vectors_;
  size_t size_ = 0;
};

/// A flat-sided solid as the separating-axis test needs it.
struct Polyhedron {
  explicit Polyhedron(const Solid& solid) {
    if (const auto* box = std::get_if<Box>(&solid)) Describe(*box);
    if (const auto* prism = std::get_if<Prism>(&solid)) Describe(*prism);
    if (const auto* triangle = std::get_if<Triangle>(&solid)) Describe(*triangle);
  }

  void Describe(const Box& box) {
    for (const FP x : {-box.Extents.X, box.Extents.X}) {
      for (const FP y : {-box.Extents.Y, box.Extents.Y}) {
        for (const FP z : {-box.Extents.Z, box.Extents.Z}) Corners.Add(box.Center + box.Axes.ToWorld({x, y, z}));
      }
    }
    for (const FPVector3& axis : {box.Axes.Right, box.Axes.Up, box.Axes.Forward}) AddDirections(axis, axis);
  }

  void Describe(const Prism& prism) {
    const FPVector3 rise = prism.Axes.Up * prism.HalfHeight;
    AddDirections(prism.Axes.Up, prism.Axes.Up);
    for (const Edge& edge : prism.Outline) {
      const FPVector3 middle = prism.Center + prism.Axes.ToWorld(edge.Start);
      Corners.Add(middle - rise);
      Corners.Add(middle + rise);
      AddDirections(prism.Axes.ToWorld(edge.Outward), prism.Axes.ToWorld(edge.Direction));
    }
  }

  void Describe(const Triangle& triangle) {
    FaceNormals.Add(triangle.Normal);
    for (const Edge& edge : triangle.Edges) {
      Corners.Add(edge.Start);
      EdgeDirections.Add(edge.Direction);
    }
  }

  void AddDirections(const FPVector3& face_normal, const FPVector3& edge_direction) {
    FaceNormals.Add(face_normal);
    EdgeDirections.Add(edge_direction);
  }

  /// How far the solid reaches along `axis`.
  FP Reach(const FPVector3& axis) const {
    // Starts at the lowest value because all corners may lie on the negative side of the axis.
    FP reach = FP::MinValue();
    for (const FPVector3& corner : Corners) reach = FPMath::Max(reach, FPVector3::Dot(corner, axis));
    return reach;
  }

  VectorList Corners;
  VectorList FaceNormals;
  VectorList EdgeDirections;
};

bool AreApart(const Polyhedron& a, const Polyhedron& b) {
  const auto separates = [&](const FPVector3& axis) {
    return a.Reach(axis) < -b.Reach(-axis) || b.Reach(axis) < -a.Reach(-axis);
  };
  for (const Polyhedron* each : {&a, &b}) {
    for (const FPVector3& normal : each->FaceNormals) {
      if (separates(normal)) return true;
    }
  }
  for (const FPVector3& edge_of_a : a.EdgeDirections) {
    for (const FPVector3& edge_of_b : b.EdgeDirections) {
      // Parallel edges have a zero cross product, and along a zero axis every reach is 0, so
      // nothing is separated by mistake.
      if (separates(FPVector3::Cross(edge_of_a, edge_of_b).Normalized())) return true;
    }
  }
  return false;
}

Touch TouchNearest(const FPVector3& point, const Proximity& nearest) {
  return {point - Scaled(nearest.Normal, nearest.Distance), nearest.Normal};
}

}  // namespace

std::optional<Touch> Overlap(const Solid& solid, const Solid& probe, const FPVector3& probe_center) {
  if (const auto* sphere = std::get_if<Sphere>(&probe)) {
    const Proximity nearest = Nearest(solid, sphere->Center);
    if (nearest.Distance > sphere->Radius) return std::nullopt;
    return TouchNearest(sphere->Center, nearest);
  }
  const auto* sphere = std::get_if<Sphere>(&solid);
  const bool apart = sphere != nullptr ? Nearest(probe, sphere->Center).Distance > sphere->Radius
                                       : AreApart(Polyhedron(solid), Polyhedron(probe));
  // Two spheres never get this far, so a `Polyhedron` is never made from one and its corner list
  // is never empty.
  if (apart) return std::nullopt;
  return TouchNearest(probe_center, Nearest(solid, probe_center));
}

}  // namespace tandemere::lockstep::geometry
