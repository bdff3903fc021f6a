#pragma once

#include "platform/lockstep/physics/PhysicsBody3D.h"
#include "simulation/model/System.h"
#include "simulation/model/components/LifetimeComponents.h"
#include "simulation/model/components/PlayerComponents.h"
#include "simulation/model/events/SpaceEvents.h"

namespace tandemere::sim {

// Listed in this order, the three take an entity from the end of its countdown to its removal in one tick.

/// Counts lifetimes down, and marks the entities whose time is up.
class SelfDestructSystem final : public EntitySystem<SelfDestruct> {
  void Update(Frame& frame, EntityRef entity, SelfDestruct& countdown) override {
    countdown.Lifetime -= frame.DeltaTime;
    if (countdown.Lifetime <= 0) frame.Add<Destroy>(entity);
  }
};

/// Announces that a marked legacy character is going, once it no longer counts as a player.
class DestroyPlayerEntitySystem final : public EntitySystem<PlayerInfo, Destroy> {
  void Update(Frame& frame, EntityRef entity, PlayerInfo& info, Destroy&) override {
    const PlayerInfo removed = info;
    frame.Remove<CharacterController3D>(entity);
    frame.Remove<PlayerInfo>(entity);
    frame.Signals.OnPlayerEntityDestroyed(entity);
    frame.Events.PlayerEntityDestroyed(removed);
  }
};

/// Destroys the marked entities.
class DestroySystem final : public EntitySystem<Destroy> {
  void Update(Frame& frame, EntityRef entity, Destroy&) override { frame.Destroy(entity); }
};

}  // namespace tandemere::sim
