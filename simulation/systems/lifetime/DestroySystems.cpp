/*
 * Takes entities out of the game in steps: an expired countdown adds a Destroy mark, marked
 * players are announced as gone, and marked entities are destroyed.
 */
#include "simulation/systems/lifetime/DestroySystems.h"

#include "platform/lockstep/physics/PhysicsBody3D.h"
#include "simulation/model/events/SpaceEvents.h"

namespace tandemere::sim {

void SelfDestructSystem::Update(Frame& frame, EntityRef entity, SelfDestruct& countdown) {
  countdown.Lifetime -= frame.DeltaTime;
  if (countdown.Lifetime <= 0) frame.Add<Destroy>(entity);
}

void DestroyPlayerEntitySystem::Update(Frame& frame, EntityRef entity, PlayerInfo& info, Destroy&) {
  // Copied because `info` refers to the component removed below, and the event still needs its
  // contents.
  const PlayerInfo removed = info;
  frame.Remove<CharacterController3D>(entity);
  frame.Remove<PlayerInfo>(entity);
  frame.Signals.OnPlayerEntityDestroyed(entity);
  frame.Events.PlayerEntityDestroyed(removed);
}

void DestroySystem::Update(Frame& frame, EntityRef entity, Destroy&) { frame.Destroy(entity); }

}  // namespace tandemere::sim
