/*
 * Turns the listed corners of a prism into edges at load, and fails the load when they form no
 * convex outline.
 */
#include "platform/lockstep/physics/PolygonCollider.h"

#include "platform/lockstep/assets/AssetLoader.h"

namespace tandemere::lockstep {

void PolygonCollider::Load(const core::Node& shape, AssetLoader& loader) {
  std::vector<FPVector2> points;
  loader.Read(shape["Points"], points);
  std::optional<std::vector<geometry::Edge>> outline = geometry::MakeOutline(points);
  // This must not return: an empty optional would be dereferenced below.
  if (!outline) shape["Points"].Fail("expected the 3 to 8 corners of a convex polygon, in order");
  Outline = std::move(*outline);
}

}  // namespace tandemere::lockstep
