#pragma once

#include "simulation/model/Commands.h"

namespace tandemere::sim {

/// Makes every device's frame differ, to test how a checksum error is handled.
class ForceDesyncCmd final : public Command, public IExecuteCommand {
 public:
  void Execute(Frame& frame, const PlayerInfo& playerInfo) const override;
};

/// Removes every test character.
class DeleteSpawnedTuvletsCmd final : public Command, public IExecuteCommand {
 public:
  void Execute(Frame& frame, const PlayerInfo& playerInfo) const override;
};

/// Makes the sender's character leave.
class LeaveCmd final : public Command, public IExecuteCommand {
 public:
  LeaveReason Reason{};

  void Serialize(BitStream& stream) override;
  void Execute(Frame& frame, const PlayerInfo& playerInfo) const override;
};

}  // namespace tandemere::sim
