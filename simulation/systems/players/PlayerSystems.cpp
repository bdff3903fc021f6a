/*
 * Carries a character through its player's absence and back. A disconnect adds `Leave` and cuts
 * the character loose from its slot, `PlayerLeaveSystem` then announces the leave and for some
 * reasons starts the removal, and a new record for the same account undoes all of it. The systems
 * never call one another: they meet in the components on the character, and the account id links a
 * returning player to it.
 */
#include "simulation/systems/players/PlayerSystems.h"

#include "simulation/model/assets/EnvironmentExtraData.h"
#include "simulation/model/components/LifetimeComponents.h"
#include "simulation/model/events/SpaceEvents.h"
#include "simulation/model/helpers/FrameExtensions.h"
#include "simulation/model/setup/Game.h"

namespace tandemere::sim {
namespace {

// True when no flag is left besides these two. Either one combined with another flag keeps the
// character in the space.
bool IsForGood(LeaveReason reason) {
  return ClearFlag(reason, LeaveReason::Choice | LeaveReason::Prune) == LeaveReason{};
}

// The despawn state is optional but `SelfDestruct` is not, so a character without a performer or a
// preferred state goes after the same timeout.
void Despawn(Frame& frame, EntityRef entity, const PlayerInfo& info) {
  auto* const performer = frame.TryGet<ActionPerformer>(entity);
  if (performer && performer->PreferredDespawnState.IsValid()) {
    performer->StartNewState(frame, info, performer->PreferredDespawnState);
  }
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
  // From here on only `AccountID` ties the character to its owner. The leave event comes later, so
  // after a plain disconnect its info already carries no player.
  frame.Get<PlayerInfo>(*character).Player = PlayerRef::None;
}

void PlayerLeaveSystem::Update(Frame& frame, EntityRef entity, Leave& leave, PlayerInfo& info) {
  if (leave.Processed) return;
  if (IsForGood(leave.Reason)) Despawn(frame, entity, info);
  // The component stays on the entity as a record that this leave was announced, so hanging up
  // afterwards raises no second event.
  leave.Processed = true;
  frame.Events.PlayerLeftSpace(info, leave.Reason);
}

namespace {

using Id = FixedString<128>;

// Removing these components stops a removal that is under way. With `Leave` gone, the next
// departure counts as new and is announced again.
void TakeOver(Frame& frame, EntityRef character, PlayerRef player) {
  auto& info = frame.Get<PlayerInfo>(character);
  info.Player = player;
  frame.Remove<Destroy>(character);
  frame.Remove<Leave>(character);
  frame.Remove<SelfDestruct>(character);
  frame.Events.PlayerDataUpdate(player, info.AccountID);
}

}  // namespace

std::pair<PlayerSpawnStrategy, CustomPlayerComponents> PlayerDataSetSystem::GetPlayerSpawnStrategyAndCustomComponents(
    const RuntimePlayer& record) {
  constexpr auto kArrivingInParty = CustomPlayerComponents::TeleportDetailsType | CustomPlayerComponents::InPartyType;
  // A missing party id and an empty one both mean no party.
  const bool in_party = record.PartyID && !record.PartyID->empty();
  return {record.PlayerSpawnStrategy, in_party ? kArrivingInParty : CustomPlayerComponents{}};
}

void PlayerDataSetSystem::OnPlayerDataSet(Frame& frame, PlayerRef player) {
  const RuntimePlayer* const record = frame.GetPlayerData(player);
  if (!record) return;
  const std::string account_id = record->AccountID.value_or("");
  const std::string party_id = record->PartyID.value_or("");
  // Both ids are checked before an `Id` is built or a character looked up, so an overlong party id
  // also prevents a takeover.
  if (!Id::Fits(account_id) || !Id::Fits(party_id)) {
    return Log::Error("{0}::{1}: dropped the record of {2}: its account or party id is longer than {3} characters",
                      "PlayerDataSetSystem", "OnPlayerDataSet", player, Id::kCapacity);
  }
  if (const auto character = FrameExtensions::TryGetEntityByAccountID(frame, Id(account_id))) {
    return TakeOver(frame, *character, player);
  }

  const auto [strategy, components] = GetPlayerSpawnStrategyAndCustomComponents(*record);
  const PlayerSpawnData request{
      .PlayerSpawnStrategy = strategy,
      .PlayerRef = player,
      .CustomPlayerComponents = components,
      .Position = record->Position,
      .RotationEuler = record->RotationEuler,
      .AccountID = Id(account_id),
      .PartyID = Id(party_id),
  };
  PlayerSpawnData::Enqueue(frame, request);
}

}  // namespace tandemere::sim
