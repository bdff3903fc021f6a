#pragma once

#include <array>
#include <optional>
#include <set>
#include <string>

#include "platform/lockstep/math/FPVector3.h"
#include "simulation/model/Commands.h"
#include "simulation/model/PlayerJoin.h"

namespace tandemere::sim {

/// A command in which the sender plays no part.
class SpaceCommand : public Command, public IExecuteCommand {
 public:
  bool ActsOnSender() const final { return false; }
};

/// Makes every device's frame differ, to test how a checksum error is handled.
class ForceDesyncCmd final : public SpaceCommand {
 public:
  void Execute(Frame& frame, const PlayerInfo& player_info) const override;
};

/// Removes every test character.
class DeleteSpawnedTuvletsCmd final : public SpaceCommand {
 public:
  void Execute(Frame& frame, const PlayerInfo& player_info) const override;
};

/// Makes the sender's character leave.
class LeaveCmd final : public Command, public IExecuteCommand {
 public:
  LeaveReason Reason{};

  void Serialize(BitStream& stream) override;
  void Execute(Frame& frame, const PlayerInfo& player_info) const override;
};

/// Makes the characters of the given accounts leave.
class PruneCmd final : public SpaceCommand {
 public:
  std::set<std::string> AccountIDs;

  void Serialize(BitStream& stream) override;
  void Execute(Frame& frame, const PlayerInfo& player_info) const override;
};

/// Forgets the party that the sender joined into.
class RemoveTeleportDetailsCmd final : public Command, public IExecuteCommand {
 public:
  void Execute(Frame& frame, const PlayerInfo& player_info) const override;
};

/// Creates an entity, such as a match.
class CreateEntityCmd final : public SpaceCommand {
 public:
  AssetRefEntityPrototype EntityPrototype;

  void Serialize(BitStream& stream) override;
  void Execute(Frame& frame, const PlayerInfo& player_info) const override;
};

/// Pushes the loose objects in a sphere. No game mode registers it.
class CreateImpulseCmd final : public SpaceCommand {
 public:
  /// An impulse, in world axes.
  FPVector3 force;
  FP radius;
  FPVector3 targetPos;

  void Serialize(BitStream& stream) override;
  void Execute(Frame& frame, const PlayerInfo& player_info) const override;
};

/// Tells the pathfinder of the sender's character where to go. No game mode registers it.
class SetNavPointCmd final : public Command, public IExecuteCommand {
 public:
  FPVector3 targetPos;

  void Serialize(BitStream& stream) override;
  void Execute(Frame& frame, const PlayerInfo& player_info) const override;
};

/// The sender begins to edit the space.
class SpaceCustomizationEditStartCmd final : public Command, public IExecuteCommand {
 public:
  void Execute(Frame& frame, const PlayerInfo& player_info) const override {
    if (player_info.EntityRef.IsValid()) frame.Signals.OnSpaceCustomizationEditStart(player_info.EntityRef);
  }
};

/// The sender stops editing the space.
class SpaceCustomizationEditStopCmd final : public Command, public IExecuteCommand {
 public:
  void Execute(Frame& frame, const PlayerInfo& player_info) const override {
    if (player_info.EntityRef.IsValid()) frame.Signals.OnSpaceCustomizationEditStop(player_info.EntityRef);
  }
};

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
