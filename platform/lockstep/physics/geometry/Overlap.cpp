/*
 * Decides whether two solids meet and, if they do, where the probe touches. A sphere is settled by
 * the distance from its centre to the other solid; two flat-sided solids become lists of corners
 * and directions, which are searched for an axis that keeps them apart. The touch then comes from
 * `Nearest` on the solid, so it belongs to the probe's middle and not to the deepest point of the
 * overlap.
 */
#include "platform/lockstep/physics/geometry/Overlap.h"

#include "platform/lockstep/physics/geometry/Rounding.h"

namespace tandemere::lockstep::geometry {
namespace {

/// A few vectors, held without allocating.
class VectorList {
 public:
  void Add(const FPVector3& vector) { vectors_.at(size_++) = vector; }
  const FPVector3* begin() const { return vectors_.data(); }
  const FPVector3* end() const { return vectors_.data() + size_; }

 private:
  // A prism fills every slot when its outline is the longest allowed: each outline point gives a
  // corner on both caps. One vector too many makes `at` throw.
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
    // Opposite faces share an axis, so three entries serve all six faces, and the same three are
    // the box's edge directions.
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
    // `-b.Reach(-axis)` is the near end of `b`. If `b` spans 2 to 5, its reach along `-axis` is
    // -2, so an `a` that ends at 1.5 is apart, while one that ends at 2 touches and is not.
    return a.Reach(axis) < -b.Reach(-axis) || b.Reach(axis) < -a.Reach(-axis);
  };
  for (const Polyhedron* each : {&a, &b}) {
    for (const FPVector3& normal : each->FaceNormals) {
      if (separates(normal)) return true;
    }
  }
  for (const FPVector3& edge_of_a : a.EdgeDirections) {
    for (const FPVector3& edge_of_b : b.EdgeDirections) {
      if (separates(FPVector3::Cross(edge_of_a, edge_of_b).Normalized())) return true;
    }
  }
  return false;
}

Touch TouchNearest(const FPVector3& point, const Proximity& nearest) {
  // Inside a solid the distance is negative, so the subtraction moves the point outwards: at -0.25
  // it goes 0.25 along the normal to reach the surface.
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
  // The probe has flat sides here, so the roles swap and the solid's centre is measured from the
  // probe. Only this verdict uses that distance; the touch is measured from the solid again.
  const bool apart = sphere != nullptr ? Nearest(probe, sphere->Center).Distance > sphere->Radius
                                       : AreApart(Polyhedron(solid), Polyhedron(probe));
  if (apart) return std::nullopt;
  return TouchNearest(probe_center, Nearest(solid, probe_center));
}

}  // namespace tandemere::lockstep::geometry
