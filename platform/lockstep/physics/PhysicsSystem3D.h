#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "platform/lockstep/ecs/EntityRef.h"
#include "platform/lockstep/ecs/System.h"
#include "platform/lockstep/math/FPVector3.h"

namespace tandemere::lockstep {

class Frame;

/// Where two colliders touch, as they lie after the step.
struct ContactPoint3D {
  FPVector3 Point;
  /// Towards the collision's `Entity`.
  FPVector3 Normal;
};

/// Two colliders that touched in this step, seen from the one that asked to be told.
struct CollisionInfo3D {
  EntityRef Entity;
  /// None for a static collider.
  EntityRef Other;
  /// The other's place in the map's list of static colliders; -1 for an entity.
  int32_t StaticIndex = -1;
  /// At least one; valid during the signal.
  std::span<const ContactPoint3D> ContactPoints;
};

/// Raised by `PhysicsSystem3D` after its step, in every tick in which a dynamic body touches something, once for each
/// side whose collider has `ReportsCollisions`.
class ISignalOnCollision3D {
 public:
  virtual void OnCollision3D(Frame& frame, const CollisionInfo3D& info) = 0;

 protected:
  ~ISignalOnCollision3D() = default;
};

/// Moves the dynamic bodies by one tick and then raises `ISignalOnCollision3D`. Everything that a step depends on is in
/// the frame's components, so physics rolls back and enters snapshots with them.
class PhysicsSystem3D final : public System {
 public:
  PhysicsSystem3D();
  ~PhysicsSystem3D() override;

  void OnInit(Frame& frame) override;
  void Update(Frame& frame) override;

 private:
  class Workspace;

  std::unique_ptr<Workspace> workspace_;
};

/// On predicted frames, marks the entities outside the prediction area as culled, so that physics and the per-entity
/// systems leave them alone. A collider without a body is never culled: something inside the area may stand on it.
class CullingSystem3D final : public System {
 public:
  void Update(Frame& frame) override;
};

}  // namespace tandemere::lockstep
