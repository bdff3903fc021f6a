#pragma once

#include "simulation/model/Commands.h"
#include "simulation/model/components/BackpackComponents.h"

namespace tandemere::sim {

/// Takes an item out, in place of the one that is equipped.
class EquipBackpackItemCmd final : public Command, public IExecuteCommand {
 public:
  AssetRefBackpackItemData BackpackItemData;

  void Serialize(BitStream& stream) override { BitStreamExtensions::Serialize(stream, BackpackItemData); }
  void Execute(Frame& frame, const PlayerInfo& player_info) const override {
    frame.Signals.OnEquipBackpackItem(player_info.EntityRef, BackpackItemData);
  }
};

/// Puts the equipped item away.
class UnequipBackpackItemCmd final : public Command, public IExecuteCommand {
 public:
  void Execute(Frame& frame, const PlayerInfo& player_info) const override {
    frame.Signals.OnUnequipBackpackItem(player_info.EntityRef);
  }
};

/// Flips the equipped coin.
class FlipCoinCmd final : public AddComponentCmd<FlipCoin> {};

/// Shows a hand of rock-paper-scissors.
class PlayRPSCmd final : public Command, public IExecuteCommand {
 public:
  RPSState Value{};

  void Serialize(BitStream& stream) override { stream.Serialize(Value); }
  void Execute(Frame& frame, const PlayerInfo& player_info) const override {
    frame.Add(player_info.EntityRef, SetRPS{Value});
  }
};

/// Sets the equipped die rolling.
class StartDiceRollCmd final : public AddComponentCmd<StartDiceRoll> {};

/// Lets the rolling die come to rest.
class EndDiceRollCmd final : public AddComponentCmd<EndDiceRoll> {};

}  // namespace tandemere::sim
