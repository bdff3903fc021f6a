/*
 * Turns a lost connection into a Leave on the character, and each new Leave into a single
 * announcement. A leave for good also starts the despawn; after a mere disconnection the character
 * stays until its player returns.
 */
#include "simulation/systems/players/LeaveSystems.h"

#include "simulation/model/assets/GlobalConstants.h"
#include "simulation/model/components/LifetimeComponents.h"
#include "simulation/model/events/PlayerEvents.h"
#include "simulation/model/helpers/FrameExtensions.h"

namespace tandemere::sim {
namespace {

// True when nothing but Choice or Prune is set. Disconnected survives the clearing and gives
// false; an empty reason gives true.
bool IsForGood(LeaveReason reason) {
  return ClearFlag(reason, LeaveReason::Choice | LeaveReason::Prune) == LeaveReason{};
}

void Despawn(Frame& frame, EntityRef entity, const PlayerInfo& info) {
  auto* const performer = frame.TryGet<ActionPerformer>(entity);
  if (performer && performer->PreferredDespawnState.IsValid()) {
    performer->StartNewState(frame, info, performer->PreferredDespawnState);
  }
  // Removal waits for the timeout, which leaves the despawn state time to play.
  frame.Set(entity, SelfDestruct{GlobalConstantsExtensions::GetGlobalConstantsData(frame).PlayerLeaveTimeout});
}

}  // namespace

void PlayerDisconnectedSystem::OnPlayerDisconnected(Frame& frame, PlayerRef player) {
  const std::optional<EntityRef> character = FrameExtensions::TryGetEntityByPlayer(frame, player);
  if (!character) {
    return Log::Warning("{0}::{1}: {2} without entity disconnected.", "PlayerDisconnectedSystem",
                        "OnPlayerDisconnected", player);
  }
  // Someone who has already said goodbye keeps that leave.
  frame.Add(*character, Leave{.Processed = false, .Reason = LeaveReason::Disconnected});
  Log::Info("{0}::{1}: {2} | {3} disconnected.", "PlayerDisconnectedSystem", "OnPlayerDisconnected", player,
            *character);
  // From here on the slot no longer leads to this character, so whoever joins in it next doesn't
  // control it.
  frame.Get<PlayerInfo>(*character).Player = PlayerRef::None;
}

void PlayerLeaveSystem::Update(Frame& frame, EntityRef entity, Leave& leave, PlayerInfo& info) {
  // The component stays on the character after it has been handled, so without this the leave
  // would be announced every tick.
  if (leave.Processed) return;
  if (IsForGood(leave.Reason)) Despawn(frame, entity, info);
  leave.Processed = true;
  frame.Events.PlayerLeftSpace(info, leave.Reason);
}

}  // namespace tandemere::sim
