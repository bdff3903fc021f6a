#pragma once

#include "simulation/model/System.h"
#include "simulation/model/components/CharacterComponents.h"
#include "simulation/model/components/ToolComponents.h"

namespace tandemere::sim {

/// Walks test characters about at full stick, in a direction that drifts at random.
class BuddyWanderSystem final : public EntitySystem<CharacterPhysicsInput, BuddyWander> {
  void Update(Frame& frame, EntityRef, CharacterPhysicsInput& steering, BuddyWander& wander) override;
};

/// While enabled, takes every character away from its player and lets it wander. Only a test build lists it.
class SetupAutoInputSystem final : public EntitySystem<Without<BuddyWander>, CharacterPhysicsInput> {
  bool StartEnabled() const override { return false; }
  void OnEnabled(Frame& frame) override;
  void Update(Frame& frame, EntityRef entity, CharacterPhysicsInput&) override;
};

/// Once, names the characters that have no account after their entities. Only a test build lists it.
class AutoSetAccountIDSystem final : public System {
  void Update(Frame& frame) override;
};

}  // namespace tandemere::sim
