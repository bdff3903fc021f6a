/*
 * Executes the command that each player sent for the tick, member by member if it is compound.
 * Once there are characters, their PlayerInfo supplies the player; before that, slot 0's commands
 * run with a PlayerInfo that has no character. Both ways meet in ProcessCommand.
 */
#include "simulation/systems/commands/PlayerCommandsSystem.h"

#include "simulation/model/Commands.h"
#include "simulation/model/helpers/FrameExtensions.h"

namespace tandemere::sim {

void CommandsExtensions::Process(const Command* command, Frame& frame, const PlayerInfo& player_info) {
  const auto* const executable = dynamic_cast<const IExecuteCommand*>(command);
  // During start-up EntityRef is unset, so a LeaveCmd stops here while a CreateEntityCmd goes on.
  if (executable && executable->ActsOnSender() && !frame.Exists(player_info.EntityRef)) {
    return Log::Warning("{0}::{1}: dropped a command of {2}, who has no character yet", "CommandsExtensions", "Process",
                        player_info.Player);
  }
  ExecuteOne<IExecuteCommand>(command, frame, player_info);
}

void CommandsExtensions::ProcessCommand(Frame& frame, const Command* command, const PlayerInfo& player_info) {
  ForEachMember(command, [&](const Command* member) { Process(member, frame, player_info); });
}

void PlayerCommandsSystem::Update(Frame& frame, EntityRef, PlayerInfo& info) {
  if (const Command* command = frame.GetPlayerCommand(info.Player)) {
    CommandsExtensions::ProcessCommand(frame, command, info);
  }
}

void ServerStartupCommandsSystem::Update(Frame& frame) {
  if (frame.IsPredicted()) return;
  // Checked before the command is fetched, so slot 0 loses this path as soon as a valid player
  // exists.
  if (FrameExtensions::TryGetFirstValidPlayer(frame)) return frame.SystemDisable<ServerStartupCommandsSystem>();
  const PlayerInfo restorer{.Player = PlayerRef::FromSlot(0)};
  CommandsExtensions::ProcessCommand(frame, frame.GetPlayerCommand(restorer.Player), restorer);
}

}  // namespace tandemere::sim
