/*
 * Carries out the steps that the fishing code shares: changing state, starting a wait, drawing a
 * fish and ending an attempt. State changes made here go through SetState, which keeps the Fishing
 * component and the event about it in step. Reset and End do their clean-up first and finish with
 * such a change. Callers pass in the components they already hold, while the rules are looked up
 * from the frame on each use.
 */
#include "simulation/systems/fishing/FishingAttempt.h"

#include "simulation/model/assets/FishingData.h"
#include "simulation/model/components/ActionComponents.h"
#include "simulation/model/components/CharacterComponents.h"
#include "simulation/model/components/PlayerComponents.h"
#include "simulation/model/events/FishingEvents.h"

namespace tandemere::sim::FishingAttempt {

void SetState(Frame& frame, EntityRef entity, Fishing& fishing, FishingState state) {
  fishing.State = state;
  // Raised after the write, so the event carries the new state.
  frame.Events.FishingStateChanged(PlayerOf(frame, entity), fishing);
}

void Reset(Frame& frame, EntityRef entity, Fishing& fishing, FishDataReference& fish) {
  const FishingGameData& rules = Rules(frame);
  // The count is read before it is raised, so the first retry casts again too.
  Perform(frame, entity, fishing.IsFirstAttempt() ? rules.CastAction : rules.IdleAction);
  fish.Value = {};
  fishing.CurrentAttemptTimeElapsed = 0;
  ++fishing.TotalAttemptCount;
  // Counts from the clock zeroed above: with limits of 2 and 5, the bite comes between 2 and 5
  // seconds into this attempt.
  fishing.StartLuringAt = frame.RNG.NextInclusive(rules.MinHookTimeInSeconds, rules.MaxHookTimeInSeconds);
  SetState(frame, entity, fishing, FishingState::Idle);
}

void End(Frame& frame, EntityRef entity, Fishing& fishing) {
  frame.Remove<FishingRodHook>(entity);
  SetState(frame, entity, fishing, FishingState::Ended);
}

void SetRandomFishData(Frame& frame, FishDataReference& fish) { fish.Value = Rules(frame).GetRandomFish(frame); }

const FishingGameData& Rules(const Frame& frame) { return RequireAsset(FindFishingGameData(frame)); }

PlayerRef PlayerOf(const Frame& frame, EntityRef entity) {
  const PlayerInfo* info = frame.TryGet<PlayerInfo>(entity);
  return info ? info->Player : PlayerRef();
}

void Perform(Frame& frame, EntityRef entity, AssetRefActionState state) {
  const PlayerInfo* info = frame.TryGet<PlayerInfo>(entity);
  ActionPerformer* performer = frame.TryGet<ActionPerformer>(entity);
  // If either component is absent, the request is dropped without a word.
  if (info && performer) performer->StartNewState(frame, *info, state);
}

void SetHeld(Frame& frame, EntityRef entity, bool held) {
  CharacterFlagsSet& flags = frame.Get<CharacterFlagsSet>(entity);
  if (held) {
    flags.LockCharacterKinematic(frame, entity);
  } else {
    flags.UnlockCharacterKinematic(frame, entity);
  }
}

}  // namespace tandemere::sim::FishingAttempt
