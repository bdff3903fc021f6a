#pragma once

#include "simulation/model/Commands.h"

namespace tandemere::sim {

/// Mutes another participant for the sender, or unmutes them. Only the sender is shown the difference.
class SetPlayerMutedCommand final : public Command, public _IExecuteCommand {
 public:
  EntityRef TargetPlayerControllerEntity;
  /// True mutes.
  bool Value = false;

  void Serialize(BitStream& stream) override;
  void Execute(Frame& frame, EntityRef player_controller_entity, PlayerController player_controller) const override;
};

}  // namespace tandemere::sim
