#pragma once

#include "simulation/model/System.h"
#include "simulation/model/components/PlayerComponents.h"

namespace tandemere::sim {
namespace CommandsExtensions {

/// Executes a legacy command, or the members of a compound one in order. Null and any other command do nothing.
void ProcessCommand(Frame& frame, const Command* command, const PlayerInfo& playerInfo);

}  // namespace CommandsExtensions

/// Executes each player's command of this tick on their character.
class PlayerCommandsSystem final : public EntitySystem<PlayerInfo> {
  void Update(Frame& frame, EntityRef entity, PlayerInfo& info) override;
};

}  // namespace tandemere::sim
