#pragma once

#include "simulation/model/System.h"
#include "simulation/model/components/PlayerComponents.h"

namespace tandemere::sim {
namespace CommandsExtensions {

/// Executes a legacy command; null and any other command do nothing. One that acts on a character that doesn't exist is
/// logged and dropped.
void Process(const Command* command, Frame& frame, const PlayerInfo& player_info);
/// The same, and for a compound command its members in order.
void ProcessCommand(Frame& frame, const Command* command, const PlayerInfo& player_info);

}  // namespace CommandsExtensions

/// Executes each player's command of this tick on their character.
class PlayerCommandsSystem final : public EntitySystem<PlayerInfo> {
  void Update(Frame& frame, EntityRef entity, PlayerInfo& info) override;
};

/// Until the first player has a character, executes the verified commands of slot 0: that is how a space is restored.
class ServerStartupCommandsSystem final : public System {
  void Update(Frame& frame) override;
};

}  // namespace tandemere::sim
