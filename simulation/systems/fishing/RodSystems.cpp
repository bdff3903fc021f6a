/*
 * Takes a character from drawing its rod, through the cast, to the contest with the fish, keeping
 * the progress in components on its entity. DrawFishingRod records whether the rod is out, and
 * FishingRodCastProgress fills until it is replaced by Fishing. Movement or leaving ends an
 * attempt through FishingAttempt::End, while the contest reports its result through
 * FishingAttempt::SetState. Adding and removing the cast or the hook triggers further work in
 * OnAdded and OnRemoved, so the order of those calls matters.
 */
#include "simulation/systems/fishing/FishingSystems.h"

#include "platform/lockstep/math/FP.h"
#include "simulation/model/assets/FishingData.h"
#include "simulation/model/components/FishingComponents.h"

namespace tandemere::sim {

// Acts only while rod.Value is false. A standing character starts the draw action and the flag
// goes up, which stops this system on later ticks. A character still in one of the rod's own
// actions with the flag down is sent to the put-away action instead, and the flag stays down.
void DrawFishingRodSystem::Update(Frame& frame, EntityRef, PlayerInfo& info, DrawFishingRod& rod,
                                  ActionPerformer& performer) {
  const FishingGameData* rules = rod.Value ? nullptr : FindFishingGameData(frame);
  if (!rules) return;
  const AssetRefActionState state = performer.CurrentState;
  const bool standing = state == rules->StandingState;
  const bool in_rod_state = state == rules->DrawRodAction || state == rules->IdleAction || state == rules->CastAction ||
                            state == rules->CatchingAction;
  if (!standing && !in_rod_state) return;
  performer.StartNewState(frame, info, standing ? rules->DrawRodAction : rules->PutAwayRodAction);
  rod.Value = standing;
  frame.Events.FishingRodStateChanged(info.Player, rod.Value);
}

void PutAwayFishingRodSystem::Update(Frame& frame, EntityRef entity, PlayerInfo& info, ActionPerformer& performer,
                                     Leave& leave, DrawFishingRod& rod) {
  // The flag is lowered at the end, so this cleanup runs once for a drawn rod.
  // DrawFishingRodSystem skips characters with Leave and can't raise it again meanwhile.
  if (!rod.Value) return;
  frame.Remove<FishingSpotDetector>(entity);
  frame.Remove<FishingRodCastProgress>(entity);
  if (Fishing* fishing = frame.TryGet<Fishing>(entity)) FishingAttempt::End(frame, entity, *fishing);
  // For the other reasons the character is playing its despawn.
  const FishingGameData* rules = FindFishingGameData(frame);
  if (rules && leave.Reason == LeaveReason::Disconnected) performer.StartNewState(frame, info, rules->PutAwayRodAction);
  rod.Value = false;
  frame.Events.FishingRodStateChanged(info.Player, rod.Value);
}

void FishingRodCastSystem::Update(Frame& frame, EntityRef entity, FishingRodCastProgress& cast,
                                  FishingSpotDetector& detector) {
  const FishingGameData* rules = FindFishingGameData(frame);
  if (!rules) return;
  // Losing the fishing spot cancels the cast, and the removal lets OnRemoved release the
  // character.
  if (detector.State == FishingSpotDetectorState::NotFound) {
    frame.Remove<FishingRodCastProgress>(entity);
    return;
  }
  // The cap keeps a full bar full while it waits for a verified frame: with a limit of 1.5, 1.49
  // plus 0.02 is stored as 1.5.
  cast.TimeElapsed = FPMath::Min(cast.TimeElapsed + frame.DeltaTime, rules->MaxCastRodTimeInSeconds);
  if (frame.IsPredicted() || !IsCompleted(cast, *rules)) return;
  // The cast goes before Fishing is added, so the entity leaves one stage before it enters the
  // next. Don't use the cast reference after this.
  frame.Remove<FishingRodCastProgress>(entity);
  frame.Add<Fishing>(entity);
}

void FishingRodCastSystem::OnAdded(Frame& frame, EntityRef entity, FishingRodCastProgress&) {
  FishingAttempt::SetHeld(frame, entity, true);
  frame.Events.FishingRodCastStarted(FishingAttempt::PlayerOf(frame, entity));
}

void FishingRodCastSystem::OnRemoved(Frame& frame, EntityRef entity, FishingRodCastProgress&) {
  // An entity about to be destroyed needs neither its hold released nor a finish event. Otherwise
  // this runs however the cast ended, whether completed, cancelled or cut short by leaving.
  if (frame.DestroyPending(entity)) return;
  FishingAttempt::SetHeld(frame, entity, false);
  frame.Events.FishingRodCastFinished(FishingAttempt::PlayerOf(frame, entity));
}

void FishingCancellationInputSystem::Update(Frame& frame, EntityRef entity, PlayerInfo& info, Fishing& fishing) {
  const FishingGameData* rules = FindFishingGameData(frame);
  if (!rules || !info.Player.IsValid() || fishing.State == FishingState::Catching) return;
  // A push equal to the deadzone already cancels: with 0.9, a magnitude of 0.89 keeps the attempt
  // and 0.9 ends it.
  if (frame.GetPlayerInput(info.Player.Slot()).Direction.Magnitude() < rules->InputDirectionCancellationDeadzone)
    return;
  FishingAttempt::End(frame, entity, fishing);
  frame.Events.FishingCancelledByMovement(info.Player);
}

namespace {

/// Chooses where the fish swims next, and how fast.
void CalculateParameters(Frame& frame, HookedFish& fish, const FishData& data) {
  fish.NextPosition = frame.RNG.Next();
  const FP seconds = frame.RNG.NextInclusive(data.MinTimeToReachNewPosition, data.MaxTimeToReachNewPosition);
  const FP way = fish.NextPosition - fish.Position;
  // Speed is distance over time, so going from 0.9 down to 0.3 in 3 seconds gives 0.2, and
  // Direction carries the sign.
  fish.Speed = seconds == 0 ? FP() : FPMath::Abs(way) / seconds;
  fish.Direction = FPMath::FloorToInt(FPMath::Sign(way));
}

FP MarkerStart(Frame& frame, FishingRodHookSpawnStrategy strategy, BarRange window) {
  switch (strategy) {
    case FishingRodHookSpawnStrategy::RandomOut: return frame.RNG.Next();
    case FishingRodHookSpawnStrategy::RandomIn: return frame.RNG.NextInclusive(window.Min, window.Max);
    case FishingRodHookSpawnStrategy::Min: return window.Min;
    case FishingRodHookSpawnStrategy::Mid: return window.Middle();
    // Also takes any strategy not listed above, so the marker then starts on the window's upper
    // edge.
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
  // Only the position stops at the ends of the bar. Speed keeps what it has built up, so a marker
  // pressed against the top must first drop below zero speed before it comes down.
  hook.Position = FPMath::Clamp01(hook.Position + Frame::DeltaTime * hook.Speed);
}

}  // namespace

void HookedFishSystem::Update(Frame& frame, EntityRef, FishDataReference& kind, HookedFish& fish) {
  const bool arrived = (fish.Position - fish.NextPosition) * fish.Direction >= 0;
  if (arrived) CalculateParameters(frame, fish, frame.Asset(kind));
}

// Reads FishDataReference and FishingRodHook from the same entity, so both must be there before
// HookedFish is added. The fish's position comes before the marker's, because the window is
// computed from it.
void HookedFishSystem::OnAdded(Frame& frame, EntityRef entity, HookedFish& fish) {
  const FishingGameData& rules = FishingAttempt::Rules(frame);
  const FishData& data = frame.Asset(frame.Get<FishDataReference>(entity));
  fish.Weight = frame.RNG.NextInclusive(data.MinWeight, data.MaxWeight);
  // The contest starts partway: Stamina 10 and a multiplier of 0.3 give 3, leaving 7 to gain for a
  // catch or 3 to lose for an escape.
  fish.Damage = data.Stamina * rules.StartingDamageMultiplier;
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

  // Taken after both have moved, so the marker is judged against this tick's fish. Either edge of
  // the window counts as a hit.
  const BarRange window = GetMinMaxRange(fish, data);
  if (hook.Position < window.Min || hook.Position > window.Max) {
    fish.Damage = FPMath::Max(fish.Damage - frame.DeltaTime * data.StaminaRegenMultiplier, 0);
  } else {
    fish.Damage = FPMath::Min(fish.Damage + frame.DeltaTime * rules.DamageMultiplier, data.Stamina);
  }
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
  // The curves start again from zero on each press or release, but Speed carries over from the
  // previous phase.
  hook->ReelTimeElapsed = 0;
}

void FishingRodHookInputSystem::Update(Frame& frame, EntityRef entity, PlayerInfo& info, FishingRodHook& hook) {
  if (!info.Player.IsValid()) return;
  const bool held = frame.GetPlayerInput(info.Player.Slot()).Button1.IsDown();
  // OnFishingRodReel stores the new value in IsReelingIn, so a button that stays held compares
  // equal on the next tick and sends nothing.
  if (held != static_cast<bool>(hook.IsReelingIn)) frame.Signals.OnFishingRodReel(entity, held);
}

}  // namespace tandemere::sim
