#pragma once

#include "simulation/model/Commands.h"

namespace tandemere::sim {

/// The sender begins to edit the space.
class SpaceCustomizationEditStartCmd final : public Command, public IExecuteCommand {
 public:
  void Execute(Frame& frame, const PlayerInfo& playerInfo) const override {
    if (playerInfo.EntityRef.IsValid()) frame.Signals.OnSpaceCustomizationEditStart(playerInfo.EntityRef);
  }
};

/// The sender stops editing the space.
class SpaceCustomizationEditStopCmd final : public Command, public IExecuteCommand {
 public:
  void Execute(Frame& frame, const PlayerInfo& playerInfo) const override {
    if (playerInfo.EntityRef.IsValid()) frame.Signals.OnSpaceCustomizationEditStop(playerInfo.EntityRef);
  }
};

}  // namespace tandemere::sim
