/*
 * Gives a player whose record arrives their old character back, or queues a spawn request for a
 * new one. The account id decides which, so the slot may differ from last time.
 */
#include "simulation/systems/players/PlayerDataSetSystem.h"

#include "simulation/model/RuntimePlayer.h"
#include "simulation/model/components/LifetimeComponents.h"
#include "simulation/model/events/PlayerEvents.h"
#include "simulation/model/helpers/FrameExtensions.h"

namespace tandemere::sim {
namespace {

using Id = FixedString<128>;

// Calls off any removal under way, or the character would vanish under its returning player. The
// old Leave has to go too: it is already processed, and would keep the next one from being
// announced.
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
  // Checked before either Id is built. A missing id becomes an empty string, while one that is too
  // long drops the whole record, so that player gets no character.
  if (!Id::Fits(account_id) || !Id::Fits(party_id)) {
    return Log::Error("{0}::{1}: dropped the record of {2}: its account or party id is longer than {3} characters",
                      "PlayerDataSetSystem", "OnPlayerDataSet", player, Id::kCapacity);
  }
  // Comes before the spawn, so that a returning account doesn't end up with two characters.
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
