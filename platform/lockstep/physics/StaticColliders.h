#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/lockstep/assets/AssetObject.h"
#include "platform/lockstep/physics/PhysicsCollider3D.h"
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

}  // namespace tandemere::lockstep
