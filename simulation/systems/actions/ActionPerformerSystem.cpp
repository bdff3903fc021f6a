/*
 * Advances a character's current action state by one tick. Update adds the tick's time, lets
 * FireDueActions run the timed actions that have come due, and at the end of the duration restarts
 * a loop or ends the state and starts its first successor. TimeIndex and AtomicsActionsPassed in
 * the performer carry the progress from tick to tick.
 */
#include "simulation/systems/actions/ActionPerformerSystem.h"

#include "simulation/model/assets/ActionState.h"

namespace tandemere::sim {
namespace {

void FireDueActions(Frame& frame, const ActionStateAnimation& state, ActionPerformer& performer,
                    const PlayerInfo& info) {
  while (static_cast<size_t>(performer.AtomicsActionsPassed) < state.TimedAtomicActions.size()) {
    const TimedAtomicAction& timed = state.TimedAtomicActions[performer.AtomicsActionsPassed];
    if (timed.TimeIndex > performer.TimeIndex) return;
    // Counted first, so that one that throws isn't tried again in every tick.
    ++performer.AtomicsActionsPassed;
    if (const AtomicAction* action = frame.FindAsset(timed.AtomicAction)) action->Execute(frame, info);
  }
}

}  // namespace

void ActionPerformerSystem::Update(Frame& frame, EntityRef, ActionPerformer& performer, PlayerInfo& info) {
  if (!performer.CurrentState.IsValid()) return;
  const auto* const state = frame.FindAsset<ActionStateAnimation>(performer.CurrentState.Id);
  if (!state) {
    return Log::Error(
        "Trying to update within state '{0}' but it is not an ActionStateAnimation. This behaviour is not defined. If "
        "it's an ActionStateGroup, it should descend into the first ActionStateAnimation on entry.",
        frame.Asset(performer.CurrentState).Path);
  }

  performer.TimeIndex += frame.DeltaTime;
  FireDueActions(frame, *state, performer, info);
  if (performer.TimeIndex < state->Duration) return;

  if (state->Loop) {
    performer.TimeIndex = 0;
    performer.AtomicsActionsPassed = 0;
    return;
  }
  // Read before EndCurrentState clears CurrentState, from which the successor is found. As no
  // state is current after that, StartNewState skips its Allows check.
  const AssetRefActionState next = performer.GetDefaultNextState(frame);
  performer.EndCurrentState(frame, info);
  if (next.IsValid()) performer.StartNewState(frame, info, next);
}

}  // namespace tandemere::sim
