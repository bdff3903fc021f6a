#pragma once

#include "simulation/model/components/BackpackComponents.h"
#include "simulation/model/components/PlayerComponents.h"
#include "simulation/model/events/Event.h"

namespace tandemere::sim {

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
