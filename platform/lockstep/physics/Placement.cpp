/*
 * Combines a shape with the transform of its carrier into one world-space solid, and turns the
 * corners of a prism into edges at load, so that placing a prism only has to look its outline up.
 */
#include "platform/lockstep/physics/Placement.h"

#include "platform/lockstep/assets/AssetLoader.h"
#include "platform/lockstep/ecs/Frame.h"

namespace tandemere::lockstep {

geometry::Solid Place(const Frame& frame, const Shape3D& shape, const Transform3D& transform) {
  const FPBasis axes = FPBasis::Of(transform.Rotation);
  const FPVector3 center = transform.Position + axes.ToWorld(shape.LocalPosition);
  if (shape.Type == Shape3DType::Box) return geometry::Box{center, axes, shape.Extents};
  if (shape.Type == Shape3DType::Prism) {
    return geometry::Prism{center, axes, frame.Asset(shape.Polygon).Outline, shape.Extents.Y};
  }
  // Any type other than box or prism ends here, with the broad radius as the sphere's own.
  return geometry::Sphere{center, shape.BroadRadius};
}

void PolygonCollider::Load(const core::Node& shape, AssetLoader& loader) {
  std::vector<FPVector2> points;
  loader.Read(shape["Points"], points);
  std::optional<std::vector<geometry::Edge>> outline = geometry::MakeOutline(points);
  // `Fail` has to throw, as the next line dereferences the optional unchecked.
  if (!outline) shape["Points"].Fail("expected the 3 to 8 corners of a convex polygon, in order");
  Outline = std::move(*outline);
}

}  // namespace tandemere::lockstep
