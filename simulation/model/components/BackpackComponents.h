#pragma once

#include "platform/lockstep/assets/AssetObject.h"
#include "platform/lockstep/math/FPVector3.h"
#include "simulation/model/AssetRefs.h"
#include "simulation/model/FrameEvents.h"
#include "simulation/model/components/PlayerComponents.h"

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

/// One item of the backpack. Its guid identifies the item everywhere.
class BackpackItemData final : public AssetObject {
 public:
  /// Of the entity that exists while the item is equipped, if it has one. `Coin`, `Dice`, `RPS` or `BeachBall` on it
  /// gives the item its kind.
  AssetRefEntityPrototype EntityPrototype;
  /// Seconds of rest after each result.
  FP Cooldown;
  /// Where a beach ball appears, in its owner's own space.
  FPVector3 SpawnPointOffset;
  TD_RECORD(BackpackItemData, EntityPrototype, Cooldown, SpawnPointOffset)
};

/// A player took an item out.
struct EventBackpackItemEquipped final : Event<EventBackpackItemEquipped, 2> {
  sim::PlayerInfo PlayerInfo;
  EntityRef ItemInstance;
  AssetRefBackpackItemData BackpackItemData;
  TD_RECORD(EventBackpackItemEquipped, PlayerInfo, ItemInstance, BackpackItemData)
};

/// A player put their item away.
struct EventBackpackItemUnequipped final : Event<EventBackpackItemUnequipped, 3> {
  sim::PlayerInfo PlayerInfo;
  AssetRefBackpackItemData BackpackItemData;
  TD_RECORD(EventBackpackItemUnequipped, PlayerInfo, BackpackItemData)
};

/// A coin landed.
struct EventCoinFlipped final : Event<EventCoinFlipped, 4> {
  sim::CoinState CoinState{};
  lockstep::EntityRef EntityRef;
  TD_RECORD(EventCoinFlipped, CoinState, EntityRef)
};

/// A die began to roll.
struct EventDiceRollStarted final : Event<EventDiceRollStarted, 5> {
  lockstep::EntityRef EntityRef;
  TD_RECORD(EventDiceRollStarted, EntityRef)
};

/// A die came to rest.
struct EventDiceRollComplete final : Event<EventDiceRollComplete, 6> {
  int32_t Value = 0;
  lockstep::EntityRef EntityRef;
  TD_RECORD(EventDiceRollComplete, Value, EntityRef)
};

/// A roll ended without a result.
struct EventDiceRollCanceled final : Event<EventDiceRollCanceled, 7> {
  lockstep::EntityRef EntityRef;
  TD_RECORD(EventDiceRollCanceled, EntityRef)
};

/// A rock-paper-scissors choice was shown.
struct EventRPSSelected final : Event<EventRPSSelected, 8> {
  sim::RPSState RPSState{};
  lockstep::EntityRef EntityRef;
  TD_RECORD(EventRPSSelected, RPSState, EntityRef)
};

/// An item can be used again.
struct EventCooldownEnded final : Event<EventCooldownEnded, 10> {
  lockstep::EntityRef EntityRef;
  TD_RECORD(EventCooldownEnded, EntityRef)
};

}  // namespace tandemere::sim
