#pragma once

#include "platform/lockstep/physics/PhysicsCollider3D.h"
#include "simulation/model/System.h"
#include "simulation/model/components/HexagonComponents.h"

namespace tandemere::sim {

/// Runs each tile's timers, starts a live tile's end when a character touches it, and takes a gone tile's collider
/// away.
class HexagonStateSystem final : public EntitySystem<Hexagon, PhysicsCollider3D>, public ISignalOnCollision3D {
  void OnInit(Frame& frame) override;
  void Update(Frame& frame, EntityRef, Hexagon& tile, PhysicsCollider3D& collider) override;
  void OnCollision3D(Frame& frame, const CollisionInfo3D& info) override;

  const HexagonData* data_ = nullptr;
};

/// Brings a single tile one step back, after a delay.
class HexagonRestoreSystem final : public EntitySystem<Hexagon, RestoreHexagon> {
  void Update(Frame& frame, EntityRef entity, Hexagon& tile, RestoreHexagon& restore) override;
};

}  // namespace tandemere::sim
