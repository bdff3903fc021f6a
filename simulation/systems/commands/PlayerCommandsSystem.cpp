#include "simulation/systems/commands/PlayerCommandsSystem.h"

#include "simulation/model/Commands.h"

namespace tandemere::sim {

void CommandsExtensions::ProcessCommand(Frame& frame, const Command* command, const PlayerInfo& playerInfo) {
  ExecuteAll<IExecuteCommand>(command, frame, playerInfo);
}

void PlayerCommandsSystem::Update(Frame& frame, EntityRef, PlayerInfo& info) {
  CommandsExtensions::ProcessCommand(frame, frame.GetPlayerCommand(info.Player), info);
}

}  // namespace tandemere::sim
