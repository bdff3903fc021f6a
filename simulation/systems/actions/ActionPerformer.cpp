/*
 * Switches a character from one action state to another. StartNewState looks up the request, asks
 * the current state whether it allows it, ends that state and enters the leaf of the requested
 * one. EndCurrentState runs the cleanup actions and leaves the performer without a state.
 */
#include "platform/lockstep/ecs/Log.h"
#include "simulation/model/Frame.h"
#include "simulation/model/assets/ActionState.h"
#include "simulation/model/components/LifetimeComponents.h"
#include "simulation/model/events/PlayerEvents.h"

namespace tandemere::sim {

void ActionPerformer::StartNewState(Frame& frame, const PlayerInfo& player_info, AssetRefActionState state) {
  if (frame.Has<Destroy>(player_info.EntityRef)) return;
  const ActionState* const requested = frame.FindAsset(state);
  if (!requested) return Log::Error("StartNewState called with invalid assetRefActionState");
  if (const ActionState* current = frame.FindAsset(CurrentState)) {
    if (!current->Allows(state)) return;
    // Comes before CurrentState is overwritten, as the cleanup actions are read from the state
    // that is ending.
    EndCurrentState(frame, player_info);
  }

  const ActionState& leaf = requested->Leaf();
  CurrentState = &leaf;
  // The group stays current but no event is raised, so a group without an animation isn't
  // announced.
  if (dynamic_cast<const ActionStateGroup*>(&leaf)) return Log::Error("Dead leaf state: {0}.", leaf.Path);
  AtomicsActionsPassed = 0;
  TimeIndex = 0;
  frame.Events.ActionStateChanged(player_info, *this);
}

void ActionPerformer::EndCurrentState(Frame& frame, const PlayerInfo& player_info) {
  if (const auto* animation = dynamic_cast<const ActionStateAnimation*>(frame.FindAsset(CurrentState))) {
    for (const AssetRefAtomicAction cleanup : animation->CleanupAtomicActions) {
      if (const AtomicAction* action = frame.FindAsset(cleanup)) action->Execute(frame, player_info);
    }
  }
  CurrentState = {};
  TimeIndex = 0;
  AtomicsActionsPassed = 0;
}

AssetRefActionState ActionPerformer::GetDefaultNextState(const Frame& frame) const {
  const ActionState* const current = frame.FindAsset(CurrentState);
  return current && !current->AllNextStates.empty() ? current->AllNextStates.front() : AssetRefActionState{};
}

}  // namespace tandemere::sim
