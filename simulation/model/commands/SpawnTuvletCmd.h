#pragma once

#include <array>
#include <optional>
#include <string>

#include "simulation/model/PlayerSpawnData.h"
#include "simulation/model/commands/GeneralCommands.h"

namespace tandemere::sim {

struct PlayerPersistenceData;

/// Requests a character without a player: a test character near a position, or a saved one exactly where it was.
class SpawnTuvletCmd final : public SpaceCommand {
 public:
  struct CmdData {
    /// Absent or empty gives "TTuvlet" and the tick.
    std::optional<std::string> AccountID;
    FPVector3 Position;
    /// In degrees.
    FPVector3 RotationEuler;
    AssetGuid ActionStateID;
    /// They count only along with an action state.
    std::array<int16_t, 32> AvatarMods{};
    CharacterFlags FlagsBase{};
    CharacterFlags FlagsActionSystem{};
    sim::CustomPlayerComponents CustomPlayerComponents{};
    /// It restores a saved player.
    bool IsServerCmd = false;
    TD_RECORD(CmdData, AccountID, Position, RotationEuler, ActionStateID, AvatarMods, FlagsBase, FlagsActionSystem,
              CustomPlayerComponents, IsServerCmd)

    static CmdData Restoring(const PlayerPersistenceData& saved);
  };

  CmdData Data;

  void Serialize(BitStream& stream) override;
  void Execute(Frame& frame, const PlayerInfo& player_info) const override;
};

}  // namespace tandemere::sim
