#pragma once

#include "simulation/model/System.h"
#include "simulation/model/components/BackpackComponents.h"
#include "simulation/model/components/PlayerComponents.h"

namespace tandemere::sim {

/// Takes items out and puts them away. A character holds one at a time.
class BackpackSystem final : public System, public ISignalOnEquipBackpackItem, public ISignalOnUnequipBackpackItem {
  void OnEquipBackpackItem(Frame& frame, EntityRef entity, AssetRefBackpackItemData item) override;
  void OnUnequipBackpackItem(Frame& frame, EntityRef entity) override;
};

/// Puts a leaving character's item away.
class TriggerUnequipBackpackItemSystem final : public EntitySystem<Backpack, Leave> {
  void Update(Frame& frame, EntityRef entity, Backpack& backpack, Leave&) override;
};

/// Places a beach ball at its owner when it is taken out, and again whenever it leaves the map.
class SetBeachBallInitialTransformSystem final : public System,
                                                 public ISignalOnBackpackItemEquipped,
                                                 public ISignalOnOutOfBounds {
  void OnBackpackItemEquipped(Frame& frame, EntityRef owner, EntityRef entity,
                              const BackpackItemData& item_data) override;
  void OnOutOfBounds(Frame& frame, EntityRef entity) override;
};

/// Counts every `Cooldown` down, on items and on players, and takes it off when it has run out.
class CooldownSystem final : public EntitySystem<Cooldown> {
  void Update(Frame& frame, EntityRef entity, Cooldown& cooldown) override;
};

}  // namespace tandemere::sim

// A command leaves a request on the sender's character, and one of these systems consumes it in the same tick. A
// request for an item that is missing, resting or of another kind is dropped without a draw.
namespace tandemere::sim {

/// Flips coins.
class FlipCoinSystem final : public EntitySystem<FlipCoin, Backpack> {
  void Update(Frame& frame, EntityRef entity, FlipCoin&, Backpack& backpack) override;
};

/// Shows the chosen hands of rock-paper-scissors.
class SetRPSSystem final : public EntitySystem<SetRPS, Backpack> {
  void Update(Frame& frame, EntityRef entity, SetRPS& request, Backpack& backpack) override;
};

/// Starts rolls. One that starts while the item rests isn't announced, but may still end in a result.
class StartDiceRollSystem final : public EntitySystem<StartDiceRoll, Backpack> {
  void Update(Frame& frame, EntityRef entity, StartDiceRoll&, Backpack& backpack) override;
};

/// Ends a roll without a result when the item is put away.
class CancelDiceRollSystem final : public System, public ISignalOnUnequipBackpackItem {
  void OnUnequipBackpackItem(Frame& frame, EntityRef entity) override;
};

/// Ends rolls and draws their results. A request that comes before its roll waits for it.
class StopDiceRollSystem final : public EntitySystem<DiceRolling, EndDiceRoll, Backpack> {
  void Update(Frame& frame, EntityRef entity, DiceRolling&, EndDiceRoll&, Backpack& backpack) override;
};

}  // namespace tandemere::sim
