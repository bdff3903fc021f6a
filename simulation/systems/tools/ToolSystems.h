#pragma once

#include "platform/lockstep/ecs/Transform3D.h"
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

// A rig that measures whether the inner edges of a floor bump characters into the air. Only a test build lists it.
namespace tandemere::sim {

/// The rig's settings, which the map names in its `GhostVerticesTestDataRef`.
class GhostVerticesTestData final : public AssetObject {
 public:
  /// The tuning that every tested character gets.
  AssetRefCharacterPhysicsData CharacterPhysicsDataRef;
  /// The square of the horizontal distance that a character walks.
  FP PlatformRangeSqr = 64;
  TD_RECORD(GhostVerticesTestData, CharacterPhysicsDataRef, PlatformRangeSqr)
};

/// Enabling it shuts the players out for good and starts the measurement on every character.
class SetupGhostVerticesTestSystem final : public System {
  bool StartEnabled() const override { return false; }
  void OnEnabled(Frame& frame) override;
  void Update(Frame& frame) override;
};

/// Walks each tested character straight ahead to the end of its range, and notes how high it gets and for how long.
class GhostVerticesTestSystem final
    : public EntitySystem<CharacterPhysicsInput, EffectiveContact, Transform3D, GhostVerticesTest> {
  bool StartEnabled() const override { return false; }
  void Update(Frame& frame, EntityRef, CharacterPhysicsInput& steering, EffectiveContact& contact,
              Transform3D& transform, GhostVerticesTest& test) override;
};

}  // namespace tandemere::sim
