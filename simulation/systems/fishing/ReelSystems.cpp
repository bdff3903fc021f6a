/*
 * Runs the reeling contest on a bar from 0 to 1, along which both the fish and the marker move.
 * Adding FishingRodHook also adds HookedFish, whose OnAdded rolls the fish and places the marker.
 * After that, FishingRodHookInputSystem signals button changes, FishingRodHookSystem moves both
 * and adjusts Damage, and HookedFishSystem picks a new target on arrival. The contest ends through
 * FishingAttempt::SetState once Damage reaches zero or the fish's Stamina.
 */
#include "simulation/systems/fishing/ReelSystems.h"

#include "platform/lockstep/math/FPMath.h"
#include "simulation/model/assets/FishingData.h"
#include "simulation/systems/fishing/FishingAttempt.h"

namespace tandemere::sim {
namespace {

/// Chooses where the fish swims next, and how fast.
void CalculateParameters(Frame& frame, HookedFish& fish, const FishData& data) {
  fish.NextPosition = frame.RNG.Next();
  const FP seconds = frame.RNG.NextInclusive(data.MinTimeToReachNewPosition, data.MaxTimeToReachNewPosition);
  const FP way = fish.NextPosition - fish.Position;
  // A fish at 0.2 sent to 0.7 over 2 seconds gets speed 0.25. A drawn time of zero gives speed
  // zero instead of a division by zero.
  fish.Speed = seconds == 0 ? FP() : FPMath::Abs(way) / seconds;
  fish.Direction = FPMath::FloorToInt(FPMath::Sign(way));
}

FP MarkerStart(Frame& frame, FishingRodHookSpawnStrategy strategy, BarRange window) {
  switch (strategy) {
    case FishingRodHookSpawnStrategy::RandomOut: return frame.RNG.Next();
    case FishingRodHookSpawnStrategy::RandomIn: return frame.RNG.NextInclusive(window.Min, window.Max);
    case FishingRodHookSpawnStrategy::Min: return window.Min;
    case FishingRodHookSpawnStrategy::Mid: return window.Middle();
    default: return window.Max;
  }
}

void MoveMarker(FishingRodHook& hook, const FishingGameData& rules) {
  hook.ReelTimeElapsed += Frame::DeltaTime;
  if (hook.IsReelingIn) {
    hook.Speed += rules.AccelerationCurve.Evaluate(hook.ReelTimeElapsed) * rules.AccelerationMultiplier;
  } else {
    hook.Speed -= rules.DecelerationCurve.Evaluate(hook.ReelTimeElapsed) * rules.DecelerationMultiplier;
  }
  hook.Speed = FPMath::Clamp(hook.Speed, rules.MinHookSpeed, rules.MaxHookSpeed);
  hook.Position = FPMath::Clamp01(hook.Position + Frame::DeltaTime * hook.Speed);
}

}  // namespace

void HookedFishSystem::Update(Frame& frame, EntityRef, FishDataReference& kind, HookedFish& fish) {
  // Multiplying by Direction lets one test serve both ways and accept an overshoot: on the way up
  // to 0.7, 0.68 gives -0.02 and 0.71 gives 0.01.
  const bool arrived = (fish.Position - fish.NextPosition) * fish.Direction >= 0;
  if (arrived) CalculateParameters(frame, fish, frame.Asset(kind));
}

void HookedFishSystem::OnAdded(Frame& frame, EntityRef entity, HookedFish& fish) {
  const FishingGameData& rules = FishingAttempt::Rules(frame);
  const FishData& data = frame.Asset(frame.Get<FishDataReference>(entity));
  fish.Weight = frame.RNG.NextInclusive(data.MinWeight, data.MaxWeight);
  fish.Damage = data.Stamina * rules.StartingDamageMultiplier;
  // The position has to be set before the window and the first target are worked out, since both
  // depend on it.
  fish.Position = frame.RNG.Next();
  frame.Get<FishingRodHook>(entity).Position =
      MarkerStart(frame, rules.FishingRodHookSpawnStrategy, GetMinMaxRange(fish, data));
  CalculateParameters(frame, fish, data);
}

void FishingRodHookSystem::Update(Frame& frame, EntityRef entity, Fishing& fishing, FishDataReference& kind,
                                  FishingRodHook& hook, HookedFish& fish) {
  const FishingGameData& rules = FishingAttempt::Rules(frame);
  const FishData& data = frame.Asset(kind);
  MoveMarker(hook, rules);
  fish.Position = FPMath::Clamp01(fish.Position + frame.DeltaTime * fish.Direction * fish.Speed);

  const BarRange window = GetMinMaxRange(fish, data);
  if (hook.Position < window.Min || hook.Position > window.Max) {
    fish.Damage = FPMath::Max(fish.Damage - frame.DeltaTime * data.StaminaRegenMultiplier, 0);
  } else {
    fish.Damage = FPMath::Min(fish.Damage + frame.DeltaTime * rules.DamageMultiplier, data.Stamina);
  }
  // The Max and Min above land exactly on zero and on Stamina, so these equality tests can't be
  // stepped over.
  if (fish.Damage == 0) {
    FishingAttempt::SetState(frame, entity, fishing, FishingState::FailedCatching);
  } else if (fish.Damage == data.Stamina) {
    FishingAttempt::SetState(frame, entity, fishing, FishingState::Succeeded);
  }
}

void FishingRodHookSystem::OnFishingRodReel(Frame& frame, EntityRef entity, Bool32 value) {
  FishingRodHook* hook = frame.TryGet<FishingRodHook>(entity);
  if (!hook) return;
  hook->IsReelingIn = value;
  hook->ReelTimeElapsed = 0;
}

void FishingRodHookInputSystem::Update(Frame& frame, EntityRef entity, PlayerInfo& info, FishingRodHook& hook) {
  if (!info.Player.IsValid()) return;
  const bool held = frame.GetPlayerInput(info.Player.Slot()).Button1.IsDown();
  // Signals only a change, because each signal restarts ReelTimeElapsed and a repeated one would
  // hold the curves at their start.
  if (held != static_cast<bool>(hook.IsReelingIn)) frame.Signals.OnFishingRodReel(entity, held);
}

}  // namespace tandemere::sim
