#pragma once

#include "platform/lockstep/physics/PhysicsCollider3D.h"
#include "simulation/model/System.h"
#include "simulation/model/components/HexagonComponents.h"

namespace tandemere::sim {

/// A round of hexagon jump: the warm-up enrols players and puts them on the floor, the match switches the tiles on, and
/// the last one who hasn't fallen scores and cuts the round short. The round only moves on in verified frames.
class HexagonMatchSystem final : public System,
                                 public ISignalOnMatchCreated,
                                 public ISignalOnMatchDestroyed,
                                 public ISignalOnMatchWarmupStarted,
                                 public ISignalOnMatchWarmupEnded,
                                 public ISignalOnMatchStarted,
                                 public ISignalOnMatchEnded,
                                 public ISignalOnPlayerEntityDestroyed,
                                 public ISignalOnOutOfBounds {
  void Update(Frame& frame) override;
  void OnMatchCreated(Frame& frame, EntityRef) override;
  void OnMatchDestroyed(Frame& frame, EntityRef) override;
  void OnMatchWarmupStarted(Frame& frame, EntityRef) override;
  /// The match phase that starts in the same tick does what there is to do.
  void OnMatchWarmupEnded(Frame&, EntityRef) override {}
  void OnMatchStarted(Frame& frame, EntityRef) override;
  void OnMatchEnded(Frame& frame, EntityRef) override;
  void OnPlayerEntityDestroyed(Frame& frame, EntityRef entity) override;
  void OnOutOfBounds(Frame& frame, EntityRef entity) override;
};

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
