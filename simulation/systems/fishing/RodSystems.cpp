#include "simulation/systems/fishing/RodSystems.h"

#include "platform/lockstep/math/FPMath.h"
#include "simulation/model/assets/FishingData.h"
#include "simulation/model/events/FishingEvents.h"
#include "simulation/systems/fishing/FishingAttempt.h"

namespace tandemere::sim {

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
  if (detector.State == FishingSpotDetectorState::NotFound) {
    frame.Remove<FishingRodCastProgress>(entity);
    return;
  }
  cast.TimeElapsed = FPMath::Min(cast.TimeElapsed + frame.DeltaTime, rules->MaxCastRodTimeInSeconds);
  if (frame.IsPredicted() || !IsCompleted(cast, *rules)) return;
  frame.Remove<FishingRodCastProgress>(entity);
  frame.Add<Fishing>(entity);
}

void FishingRodCastSystem::OnAdded(Frame& frame, EntityRef entity, FishingRodCastProgress&) {
  FishingAttempt::SetHeld(frame, entity, true);
  frame.Events.FishingRodCastStarted(FishingAttempt::PlayerOf(frame, entity));
}

void FishingRodCastSystem::OnRemoved(Frame& frame, EntityRef entity, FishingRodCastProgress&) {
  if (frame.DestroyPending(entity)) return;
  FishingAttempt::SetHeld(frame, entity, false);
  frame.Events.FishingRodCastFinished(FishingAttempt::PlayerOf(frame, entity));
}

void FishingCancellationInputSystem::Update(Frame& frame, EntityRef entity, PlayerInfo& info, Fishing& fishing) {
  const FishingGameData* rules = FindFishingGameData(frame);
  if (!rules || !info.Player.IsValid() || fishing.State == FishingState::Catching) return;
  if (frame.GetPlayerInput(info.Player.Slot()).Direction.Magnitude() < rules->InputDirectionCancellationDeadzone)
    return;
  FishingAttempt::End(frame, entity, fishing);
  frame.Events.FishingCancelledByMovement(info.Player);
}

}  // namespace tandemere::sim
