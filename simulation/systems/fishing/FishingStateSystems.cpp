/*
 * Drives an attempt from the moment Fishing is added until it is removed. Adding it locks and
 * turns the character and swaps the detector for a fish reference; the update then moves through
 * the states by one clock that runs from the last Reset. Failure and success both lead to Ended,
 * and the following update removes Fishing, which unlocks the character and brings the detector
 * back. A landed fish reaches the score through a signal sent before its components are taken
 * away.
 */
#include "simulation/systems/fishing/FishingStateSystems.h"

#include "simulation/model/assets/FishingData.h"
#include "simulation/model/components/MatchComponents.h"
#include "simulation/model/events/FishingEvents.h"
#include "simulation/model/events/MatchEvents.h"
#include "simulation/systems/fishing/FishingAttempt.h"
#include "simulation/systems/fishing/FishingSpotSystems.h"

namespace tandemere::sim {
namespace {

/// The seconds since the fish stopped waiting to be hooked; negative while it still does.
FP SinceBiteEnded(const Frame& frame, const Fishing& fishing, const FishDataReference& kind) {
  // With a bite at 5 seconds and a timeout of 2, a clock of 6 gives -1 and a clock of 7 gives 0,
  // when the bite is lost.
  return fishing.CurrentAttemptTimeElapsed - fishing.StartLuringAt - frame.Asset(kind).MaxHookTimeoutInSeconds;
}

void Land(Frame& frame, const PlayerInfo& info, Fishing& fishing, const FishData& fish_data) {
  // Copied, because End takes the component away; scoring and the event must also come before that
  // call.
  const HookedFish fish = frame.Get<HookedFish>(info.EntityRef);
  frame.Signals.OnFishingScoreUpdated(info.EntityRef, fish, fish_data);
  frame.Events.FishCaught(info.Player, fishing, fish, &fish_data);
  FishingAttempt::End(frame, info.EntityRef, fishing);
}

}  // namespace

void SetupFishingStateSystem::OnAdded(Frame& frame, EntityRef entity, Fishing& fishing) {
  FishingAttempt::SetHeld(frame, entity, true);
  const FPVector3 hook =
      frame.Get<FishingSpotDetector>(entity).Position + FishingSpotDetectorSystem::GetRandomPointAtFishingSpot(frame);
  Transform3D& transform = frame.Get<Transform3D>(entity);
  // The hook's height is replaced by the character's, so the character turns without tilting up or
  // down.
  const FPVector3 towards_hook = FPVector3{hook.X, transform.Position.Y, hook.Z} - transform.Position;
  transform.Rotation = FPQuaternion::LookRotation(towards_hook, transform.Up());

  // Its position has been read above, so the detector can go now.
  frame.Remove<FishingSpotDetector>(entity);
  frame.Add<FishDataReference>(entity);
  FishingAttempt::Reset(frame, entity, fishing, frame.Get<FishDataReference>(entity));
  frame.Events.FishingRodHookPositionSet(FishingAttempt::PlayerOf(frame, entity), hook);
}

void SetupFishingStateSystem::OnRemoved(Frame& frame, EntityRef entity, Fishing&) {
  // An entity on its way out is neither unlocked nor given new components.
  if (frame.DestroyPending(entity)) return;
  FishingAttempt::SetHeld(frame, entity, false);
  frame.Remove<FishDataReference>(entity);
  frame.Add<FishingSpotDetector>(entity);
}

void FishingStateSystem::Update(Frame& frame, EntityRef entity, PlayerInfo& info, Fishing& fishing,
                                FishDataReference& kind, ActionPerformer& performer) {
  const FishingGameData& rules = FishingAttempt::Rules(frame);
  fishing.CurrentAttemptTimeElapsed += frame.DeltaTime;
  switch (fishing.State) {
    case FishingState::Idle:
      if (fishing.CurrentAttemptTimeElapsed < fishing.StartLuringAt) break;
      // Must precede Luring, whose timeout is read from the fish drawn here.
      FishingAttempt::SetRandomFishData(frame, kind);
      FishingAttempt::SetState(frame, entity, fishing, FishingState::Luring);
      break;
    case FishingState::Luring:
      if (SinceBiteEnded(frame, fishing, kind) >= 0)
        FishingAttempt::SetState(frame, entity, fishing, FishingState::FailedLuring);
      break;
    case FishingState::FailedLuring:
      if (SinceBiteEnded(frame, fishing, kind) >= rules.FailureTimeoutInSeconds)
        FishingAttempt::Reset(frame, entity, fishing, kind);
      break;
    case FishingState::Catching:
      frame.Add<FishingRodHook>(entity);
      performer.StartNewState(frame, info, rules.CatchingAction);
      break;
    case FishingState::FailedCatching: FishingAttempt::End(frame, entity, fishing); break;
    case FishingState::Succeeded: Land(frame, info, fishing, frame.Asset(kind)); break;
    case FishingState::Ended:
      performer.StartNewState(frame, info, rules.RetrieveAction);
      // Comes last, since the fishing reference must not be used once its component is gone.
      frame.Remove<Fishing>(entity);
      break;
  }
}

void FishingStateSystem::OnFishingRodHook(Frame& frame, EntityRef entity) {
  Fishing* fishing = frame.TryGet<Fishing>(entity);
  if (!fishing) return;
  // Only a press during the bite hooks the fish.
  if (fishing->State == FishingState::Luring) {
    FishingAttempt::SetState(frame, entity, *fishing, FishingState::Catching);
  } else {
    FishingAttempt::End(frame, entity, *fishing);
  }
}

void FishingScoreSystem::OnFishingScoreUpdated(Frame& frame, EntityRef entity, HookedFish fish,
                                               const FishData& fish_data) {
  frame.Get<Score>(entity).Value += CalculateScore(fish, fish_data);
  frame.Events.ScoreUpdated(frame.Get<PlayerInfo>(entity));
}

}  // namespace tandemere::sim
