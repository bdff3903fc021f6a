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
