/*
 * Steers wandering characters by a random walk, hands characters over to that walk, and fills in
 * empty account IDs. `SetupAutoInputSystem` adds the `BuddyWander` that `BuddyWanderSystem` then
 * updates.
 */
#include "simulation/systems/tools/BotSystems.h"

#include "simulation/systems/character/CharacterSystems.h"

namespace tandemere::sim {

void BuddyWanderSystem::Update(Frame& frame, EntityRef, CharacterPhysicsInput& steering, BuddyWander& wander) {
  constexpr int kDriftRate = 10;
  const FP x = -1 + 2 * frame.RNG.Next();
  const FP y = -1 + 2 * frame.RNG.Next();
  // At a step of 1/60 second, each axis shifts by at most 1/6 before the result is normalised, so
  // the direction turns gradually.
  wander.LastDirection = (wander.LastDirection + frame.DeltaTime * (kDriftRate * FPVector2{x, y})).Normalized();
  steering.JoystickDirection = wander.LastDirection;
}

void SetupAutoInputSystem::OnEnabled(Frame& frame) { frame.SystemDisable<CharacterPhysicsInputSystem>(); }

void SetupAutoInputSystem::Update(Frame& frame, EntityRef entity, CharacterPhysicsInput&) {
  frame.Add<TestTuvlet>(entity);
  frame.Add<BuddyWander>(entity);
}

void AutoSetAccountIDSystem::Update(Frame& frame) {
  for (auto [entity, info] : frame.Filter<PlayerInfo>()) {
    if (info.AccountID.IsEmpty()) info.AccountID = FixedString<128>(entity.ToString());
  }
  frame.SystemDisable<AutoSetAccountIDSystem>();
}

}  // namespace tandemere::sim
