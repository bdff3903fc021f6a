#pragma once

#include "simulation/model/Commands.h"
#include "simulation/model/System.h"
#include "simulation/model/components/PlayerComponents.h"
#include "simulation/model/helpers/FrameExtensions.h"

namespace tandemere::sim {
namespace CommandsExtensions {

/// Executes a legacy command; null and any other command do nothing. One that acts on a character that doesn't exist is
/// logged and dropped.
inline void Process(const Command* command, Frame& frame, const PlayerInfo& player_info) {
  const auto* const executable = dynamic_cast<const IExecuteCommand*>(command);
  if (executable && executable->ActsOnSender() && !frame.Exists(player_info.EntityRef)) {
    return Log::Warning("{0}::{1}: dropped a command of {2}, who has no character yet", "CommandsExtensions", "Process",
                        player_info.Player);
  }
  ExecuteOne<IExecuteCommand>(command, frame, player_info);
}

/// The same, and for a compound command its members in order.
inline void ProcessCommand(Frame& frame, const Command* command, const PlayerInfo& player_info) {
  ForEachMember(command, [&](const Command* member) { Process(member, frame, player_info); });
}

}  // namespace CommandsExtensions

/// Executes each player's command of this tick on their character.
class PlayerCommandsSystem final : public EntitySystem<PlayerInfo> {
  void Update(Frame& frame, EntityRef, PlayerInfo& info) override {
    if (const Command* command = frame.GetPlayerCommand(info.Player)) {
      CommandsExtensions::ProcessCommand(frame, command, info);
    }
  }
};

/// Until the first player has a character, executes the verified commands of slot 0: that is how a space is restored.
class ServerStartupCommandsSystem final : public System {
  void Update(Frame& frame) override {
    if (frame.IsPredicted()) return;
    if (FrameExtensions::TryGetFirstValidPlayer(frame)) return frame.SystemDisable<ServerStartupCommandsSystem>();
    const PlayerInfo restorer{.Player = PlayerRef::FromSlot(0)};
    CommandsExtensions::ProcessCommand(frame, frame.GetPlayerCommand(restorer.Player), restorer);
  }
};

}  // namespace tandemere::sim
