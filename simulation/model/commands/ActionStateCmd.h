/*
 * Carries a requested action state to the simulation and starts it through the ActionPerformer of
 * the sender's character. A sender whose entity has no performer is passed over, and the command
 * then changes nothing.
 */
#pragma once

#include "simulation/model/Commands.h"
#include "simulation/model/components/ActionComponents.h"

namespace tandemere::sim {

/// Asks for an action state on the sender's character.
class ActionStateCmd final : public Command, public IExecuteCommand {
 public:
  sim::AssetRefActionState AssetRefActionState;

  void Serialize(BitStream& stream) override { BitStreamExtensions::Serialize(stream, AssetRefActionState); }

  void Execute(Frame& frame, const PlayerInfo& player_info) const override {
    if (auto* performer = frame.TryGet<ActionPerformer>(player_info.EntityRef)) {
      performer->StartNewState(frame, player_info, AssetRefActionState);
    }
  }
};

}  // namespace tandemere::sim
