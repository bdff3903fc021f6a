#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/lockstep/assets/AssetObject.h"
#include "platform/lockstep/ecs/Record.h"
#include "platform/lockstep/ecs/Transform3D.h"
#include "platform/lockstep/math/FPVector3.h"
#include "platform/lockstep/physics/PhysicsCollider3D.h"
#include "platform/lockstep/physics/geometry/Scenery.h"
#include "platform/lockstep/physics/geometry/Solid.h"

// Turns what frames store into the geometry that physics works on, and holds the geometry that never changes.
namespace tandemere::lockstep {

class Frame;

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

/// Triangles that are solid from their front only.
struct TriangleMesh {
  std::vector<FPVector3> Vertices;
  /// Three vertex indices for each triangle.
  std::vector<uint32_t> Triangles;
  TD_RECORD(TriangleMesh, Vertices, Triangles)
};

/// A part of the map that is solid, or a volume that queries find. It has either a shape or a mesh.
struct StaticCollider {
  /// Only for messages.
  std::string Name;
  std::string Layer = "Default";
  bool IsTrigger = false;
  FPVector3 Position;
  FPQuaternion Rotation;
  std::optional<Shape3D> Shape;
  std::optional<TriangleMesh> Mesh;
  FP Friction = kDefaultFriction;
  FP Restitution;
  TD_RECORD(StaticCollider, Name, Layer, IsTrigger, Position, Rotation, Shape, Mesh, Friction, Restitution)

  void Load(const core::Node& node, AssetLoader& loader);
};

/// A module of a map: its colliders that never change.
class StaticColliders final : public AssetObject {
 public:
  std::vector<StaticCollider> Colliders;
  TD_RECORD(StaticColliders, Colliders)

  void Loaded(const AssetDatabase& assets) override;
};

/// The side of physics that follows from a session's map and configuration alone, and so is no part of its frames.
struct StaticWorld {
  /// Built on first use and kept in the simulation's scratch space.
  static const StaticWorld& Of(const Frame& frame);

  FPVector3 Gravity;
  Scenery Colliders;
};

/// A module of the simulation configuration. Without it, these defaults apply.
class PhysicsSettings final : public AssetObject {
 public:
  FPVector3 Gravity{0, -10, 0};
  TD_RECORD(PhysicsSettings, Gravity)
};

}  // namespace tandemere::lockstep
