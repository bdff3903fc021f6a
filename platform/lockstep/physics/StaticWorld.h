#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/lockstep/assets/AssetObject.h"
#include "platform/lockstep/ecs/Record.h"
#include "platform/lockstep/math/FPVector3.h"
#include "platform/lockstep/physics/PhysicsCollider3D.h"
#include "platform/lockstep/physics/geometry/Scenery.h"
#include "platform/lockstep/physics/geometry/Solid.h"

namespace tandemere::lockstep {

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

class Frame;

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
