#pragma once

#include "simulation/model/Commands.h"

namespace tandemere::sim {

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

}  // namespace tandemere::sim
