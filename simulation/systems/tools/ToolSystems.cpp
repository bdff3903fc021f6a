/*
 * Replaces player input with generated steering, either to let characters wander or to measure how
 * they cross a floor. For the measurement, enabling `SetupGhostVerticesTestSystem` first turns off
 * the systems that serve players. Its single update then gives each character a
 * `GhostVerticesTest` and enables `GhostVerticesTestSystem`, which steers and records from then
 * on. Both setups disable `CharacterPhysicsInputSystem`, so that the steering written here takes
 * its place.
 */
#include "simulation/systems/tools/ToolSystems.h"

#include "platform/core/Errors.h"
#include "simulation/systems/character/CharacterSystems.h"
#include "simulation/systems/players/PlayerSystems.h"
#include "simulation/systems/spawning/SpawnPlayerEntitySystem.h"

namespace tandemere::sim {

void BuddyWanderSystem::Update(Frame& frame, EntityRef, CharacterPhysicsInput& steering, BuddyWander& wander) {
  constexpr int kDriftRate = 10;
  const FP x = -1 + 2 * frame.RNG.Next();
  const FP y = -1 + 2 * frame.RNG.Next();
  wander.LastDirection = (wander.LastDirection + frame.DeltaTime * (kDriftRate * FPVector2{x, y})).Normalized();
  steering.JoystickDirection = wander.LastDirection;
}

void SetupAutoInputSystem::OnEnabled(Frame& frame) { frame.SystemDisable<CharacterPhysicsInputSystem>(); }

void SetupAutoInputSystem::Update(Frame& frame, EntityRef entity, CharacterPhysicsInput&) {
  frame.Add<TestTuvlet>(entity);
  // This takes the entity out of the system's `Without<BuddyWander>` filter, so each character is
  // converted once, while later arrivals are still picked up.
  frame.Add<BuddyWander>(entity);
}

void AutoSetAccountIDSystem::Update(Frame& frame) {
  for (auto [entity, info] : frame.Filter<PlayerInfo>()) {
    if (info.AccountID.IsEmpty()) info.AccountID = FixedString<128>(entity.ToString());
  }
  frame.SystemDisable<AutoSetAccountIDSystem>();
}

namespace {

const GhostVerticesTestData& SettingsOf(const Frame& frame) {
  return frame.Asset(frame.GetSingleton<GhostVerticesTestDataRef>());
}

}  // namespace

void SetupGhostVerticesTestSystem::OnEnabled(Frame& frame) {
  // Checked before anything is disabled, so a map without settings leaves the other systems as
  // they were. `SettingsOf` relies on the singleton being there.
  if (!frame.TryGetSingleton<GhostVerticesTestDataRef>()) {
    throw core::InvalidOperationError("The map has no GhostVerticesTestDataRef");
  }
  frame.SystemDisable<PlayerDataSetSystem>();
  frame.SystemDisable<SpawnPlayerEntitySystem>();
  frame.SystemDisable<OutOfBoundsSystem>();
  frame.SystemDisable<CharacterPhysicsInputSystem>();
}

void SetupGhostVerticesTestSystem::Update(Frame& frame) {
  // Switching itself off makes this a single pass; characters that appear later are not measured.
  frame.SystemDisable<SetupGhostVerticesTestSystem>();
  const GhostVerticesTestData& settings = SettingsOf(frame);
  for (auto [entity, transform, tuning] : frame.Filter<Transform3D, CharacterPhysicsDataRef>()) {
    // The present position is the baseline for both the distance walked and the height gained.
    frame.Add(entity, GhostVerticesTest{.MaxHeight = transform.Position.Y, .InitialPoint = transform.Position});
    tuning.Value = settings.CharacterPhysicsDataRef;
  }
  frame.SystemEnable<GhostVerticesTestSystem>();
}

void GhostVerticesTestSystem::Update(Frame& frame, EntityRef, CharacterPhysicsInput& steering,
                                     EffectiveContact& contact, Transform3D& transform, GhostVerticesTest& test) {
  const FPVector3 position = transform.Position;
  // Compares squares of the horizontal distance: 6 along x and 5 along z give 61, below the
  // default 64, so the walk goes on. Past the range the early return also ends the recording.
  if ((position - test.InitialPoint).XZ().SqrMagnitude() >= SettingsOf(frame).PlatformRangeSqr) {
    steering.JoystickDirection = FPVector2::Zero();
    return;
  }
  steering.JoystickDirection = transform.Forward().XZ();
  test.MaxHeight = FPMath::Max(test.MaxHeight, position.Y);
  // Lost contact counts only above the starting height, so a drop below it isn't taken for a bump.
  if (!contact.Valid && position.Y > test.InitialPoint.Y) ++test.ContactlessFrameCount;
}

}  // namespace tandemere::sim
