#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/Enum.h"
#include "platform/lockstep/assets/AssetObject.h"
#include "platform/lockstep/ecs/EntityRef.h"
#include "platform/lockstep/ecs/Record.h"
#include "platform/lockstep/math/FPVector3.h"

namespace tandemere::core {
class Node;
}

namespace tandemere::lockstep {

class AssetLoader;
class Frame;
class PolygonCollider;

enum class Shape3DType : int32_t { Sphere, Box, Prism };
TD_ENUM_NAMES(Shape3DType, Sphere, Box, Prism)

/// The shape of a collider or a query, in the space of whatever carries it.
struct Shape3D {
  Shape3DType Type = Shape3DType::Sphere;
  /// Where its middle is.
  FPVector3 LocalPosition;
  /// The radius of the smallest sphere about its middle that holds it, and so a sphere's own.
  FP BroadRadius;
  /// Half a box's size. A prism uses only `Y`, as half its height.
  FPVector3 Extents;
  /// A prism's outline in the ground plane.
  AssetRef<PolygonCollider> Polygon;
  TD_RECORD(Shape3D, Type, LocalPosition, BroadRadius, Extents, Polygon)

  static constexpr Shape3D CreateSphere(FP radius) { return {.BroadRadius = radius}; }
  static Shape3D CreateBox(const FPVector3& extents) {
    return {.Type = Shape3DType::Box, .BroadRadius = extents.Magnitude(), .Extents = extents};
  }

  /// Replaces the whole shape; docs/physics.md has the forms.
  void Load(const core::Node& node, AssetLoader& loader);

  bool operator==(const Shape3D&) const = default;
};

inline constexpr FP kDefaultFriction = 0.5_fp;

/// Makes an entity with a `Transform3D` solid, or a volume that queries find. Without a dynamic body it is immovable.
struct PhysicsCollider3D {
  Shape3D Shape;
  /// Of two colliders that touch, the lower friction and the higher restitution apply.
  FP Friction = kDefaultFriction;
  FP Restitution;
  /// A position in `SimulationConfig::Layers`. Queries see a change of layer from the next tick on.
  int32_t Layer = 0;
  Bool32 Enabled = true;
  /// A trigger blocks nothing and raises no signal; only queries find it.
  Bool32 IsTrigger;
  /// Asks for `ISignalOnCollision3D`, with this entity as the collision's `Entity`.
  Bool32 ReportsCollisions;
  TD_RECORD(PhysicsCollider3D, Shape, Friction, Restitution, Layer, Enabled, IsTrigger, ReportsCollisions)

  void OnAdded(Frame& frame, EntityRef entity) const;

  bool operator==(const PhysicsCollider3D&) const = default;
};

/// Which entities have a collider on which layer, listed once a tick, so that a query needn't read the colliders of
/// layers it doesn't ask for. It lives in the simulation's scratch space.
class ColliderRoster {
 public:
  struct Entry {
    EntityRef Entity;
    LayerMask Layer;
  };

  /// A list that includes every entity with a collider on `layers`. Some may have lost theirs since.
  std::span<const Entry> On(const Frame& frame, LayerMask layers);
  void Invalidate() { frame_ = nullptr; }

 private:
  /// What the list was made from; never followed.
  const Frame* frame_ = nullptr;
  uint64_t epoch_ = 0;
  std::vector<Entry> entries_;
  LayerMask used_layers_;
};

}  // namespace tandemere::lockstep
