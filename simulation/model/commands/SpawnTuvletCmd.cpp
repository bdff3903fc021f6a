/*
 * Turns a spawn command into a PlayerSpawnData request and queues it, so no character is created
 * here. Restoring builds the command's data from a saved player and marks it as a server command;
 * Execute reads that mark to choose between a session restore and a test character.
 */
#include "simulation/model/commands/GeneralCommands.h"

#include <algorithm>

#include "platform/lockstep/ecs/Log.h"
#include "simulation/model/helpers/PlayerPersistence.h"

namespace tandemere::sim {

SpawnTuvletCmd::CmdData SpawnTuvletCmd::CmdData::Restoring(const PlayerPersistenceData& saved) {
  using enum sim::CustomPlayerComponents;
  CmdData data{
      .AccountID = saved.AccountId,
      .Position = saved.Position,
      .RotationEuler = saved.RotationEuler,
      .ActionStateID = saved.ActionStateID,
      .FlagsBase = saved.FlagsBase,
      .FlagsActionSystem = saved.FlagsActionSystem,
      .CustomPlayerComponents = None,
      .IsServerCmd = true,
  };
  // Copies only as many mods as both sides hold: 10 saved mods fill slots 0 to 9, and slots 10 to
  // 31 stay zero.
  std::copy_n(saved.AvatarMods.begin(), std::min(saved.AvatarMods.size(), data.AvatarMods.size()),
              data.AvatarMods.begin());
  if (saved.HasInParty) data.CustomPlayerComponents |= InPartyType;
  if (saved.HasUsingGameLauncher) data.CustomPlayerComponents |= UsingGameLauncherType;
  if (saved.HasBrowseBackpack) data.CustomPlayerComponents |= BrowseBackpackType;
  return data;
}

void SpawnTuvletCmd::Serialize(BitStream& stream) { BitStreamExtensions::Serialize(stream, Data); }

void SpawnTuvletCmd::Execute(Frame& frame, const PlayerInfo& player_info) const {
  using enum CustomPlayerComponents;
  using Id = FixedString<128>;
  const bool named = Data.AccountID && !Data.AccountID->empty();
  // The fallback id comes from the tick, so tick 120 gives "TTuvlet120".
  const std::string account_id = named ? *Data.AccountID : core::Format("TTuvlet{0}", frame.Number);
  // Must come before the Id is built below; an id that doesn't fit drops the whole command, and
  // nothing is queued.
  if (!Id::Fits(account_id)) {
    return Log::Error("{0}::{1}: dropped the command of {2}: its account id is longer than {3} characters",
                      "SpawnTuvletCmd", "Execute", player_info.Player, Id::kCapacity);
  }

  // A server command passes its components on as they are, while any other has TestTuvletType
  // added to them.
  PlayerSpawnData request{
      .PlayerSpawnStrategy =
          Data.IsServerCmd ? PlayerSpawnStrategy::SessionRestore : PlayerSpawnStrategy::ClosestPointOnGrid,
      .CustomPlayerComponents = (Data.IsServerCmd ? None : TestTuvletType) | Data.CustomPlayerComponents,
      .Position = Data.Position,
      .RotationEuler = Data.RotationEuler,
      .ActionStateID = Data.ActionStateID,
      .AccountID = Id(account_id),
      .FlagsBase = Data.FlagsBase,
      .FlagsActionSystem = Data.FlagsActionSystem,
  };
  if (Data.ActionStateID.IsValid()) request.AvatarMods = Data.AvatarMods;
  PlayerSpawnData::Enqueue(frame, request);
}

}  // namespace tandemere::sim
