#pragma once

#include <vector>

#include "platform/lockstep/assets/AssetObject.h"
#include "platform/lockstep/ecs/Transform3D.h"
#include "platform/lockstep/physics/PhysicsCollider3D.h"
#include "platform/lockstep/physics/geometry/Scenery.h"
#include "platform/lockstep/physics/geometry/Solid.h"

// Turns what frames store into the geometry that physics works on.
namespace tandemere::lockstep {

/// The shape in world space. Throws for a prism whose outline is missing.
geometry::Solid Place(const Frame& frame, const Shape3D& shape, const Transform3D& transform);

/// Bounds that hold the shape however it is turned.
inline Aabb LooseBounds(const Shape3D& shape, const Transform3D& transform) {
  const FPVector3 offset = shape.LocalPosition.Abs();
  return Aabb::Around(transform.Position, shape.BroadRadius + offset.X + offset.Y + offset.Z);
}

inline Surface SurfaceOf(EntityRef entity, const PhysicsCollider3D& collider) {
  return {.Entity = entity,
          .Layer = collider.Layer,
          .IsTrigger = collider.IsTrigger,
          .ReportsCollisions = collider.ReportsCollisions,
          .Friction = collider.Friction,
          .Restitution = collider.Restitution};
}

/// The convex outline of a prism, read from the "Points" of its shape.
class PolygonCollider final : public AssetObject {
 public:
  std::vector<geometry::Edge> Outline;

  void Load(const core::Node& shape, AssetLoader& loader);
};

}  // namespace tandemere::lockstep
