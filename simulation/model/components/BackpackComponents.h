#pragma once

#include "simulation/model/AssetRefs.h"

namespace tandemere::sim {

/// The side that a coin shows.
enum class CoinState : int32_t { Heads, Tails };
TD_ENUM_NAMES(CoinState, Heads, Tails)

/// A choice in rock-paper-scissors.
enum class RPSState : int32_t { Rock, Paper, Scissors };
TD_ENUM_NAMES(RPSState, Rock, Paper, Scissors)

/// On a player: the equipped item, if any.
struct Backpack {
  AssetRefBackpackItemData EquippedItemData;
  EntityRef ItemInstance;
  TD_RECORD(Backpack, EquippedItemData, ItemInstance)
  TD_AUTHORED()
};

/// On an item: the character that holds it.
struct Owner {
  EntityRef Value;
  TD_RECORD(Owner, Value)
};

/// On an item: the seconds until it may give a new result.
struct Cooldown {
  FP Value;
  TD_RECORD(Cooldown, Value)
};

/// On a coin: its last result.
struct Coin {
  CoinState Value{};
  TD_RECORD(Coin, Value)
};

/// A request to flip the equipped coin.
struct FlipCoin : Tag {
  TD_RECORD(FlipCoin)
};

/// On a die: its last result.
struct Dice {
  int32_t Value = 0;
  TD_RECORD(Dice, Value)
};

/// On a player while their die rolls.
struct DiceRolling : Tag {
  TD_RECORD(DiceRolling)
};

/// A request to start a roll.
struct StartDiceRoll : Tag {
  TD_RECORD(StartDiceRoll)
};

/// A request to end the running roll.
struct EndDiceRoll : Tag {
  TD_RECORD(EndDiceRoll)
};

/// On a rock-paper-scissors item: the choice that it shows.
struct RPS {
  RPSState Value{};
  TD_RECORD(RPS, Value)
  TD_AUTHORED()
};

/// A choice that is waiting to be applied to the equipped item.
struct SetRPS {
  RPSState Value{};
  TD_RECORD(SetRPS, Value)
  TD_AUTHORED()
};

/// Marks a beach ball.
struct BeachBall : Tag {
  TD_RECORD(BeachBall)
};

}  // namespace tandemere::sim
