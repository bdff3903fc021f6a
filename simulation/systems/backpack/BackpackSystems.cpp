#include "simulation/systems/backpack/BackpackSystems.h"

#include "simulation/model/assets/BackpackItemData.h"
#include "simulation/model/components/LifetimeComponents.h"
#include "simulation/model/events/BackpackEvents.h"
#include "simulation/systems/character/PhysicsBodyExtensions.h"

namespace tandemere::sim {
namespace {

void PlaceBall(Frame& frame, EntityRef owner, EntityRef ball, const FPVector3& offset) {
  PhysicsBodyExtensions::Reset(frame.Get<PhysicsBody3D>(ball));
  const Transform3D& origin = frame.Get<Transform3D>(owner);
  frame.Get<Transform3D>(ball) = {origin.ToWorld(offset), origin.Rotation};
}

}  // namespace

void BackpackSystem::OnEquipBackpackItem(Frame& frame, EntityRef entity, AssetRefBackpackItemData item) {
  const BackpackItemData* const data = frame.FindAsset(item);
  if (!data) return Log::Warning("BackpackSystem::OnEquipBackpackItem: {0} asked for no known item.", entity);
  Backpack& backpack = frame.Get<Backpack>(entity);
  if (backpack.EquippedItemData == item) return;
  if (backpack.EquippedItemData.IsValid()) frame.Signals.OnUnequipBackpackItem(entity);

  if (data->EntityPrototype.IsValid()) backpack.ItemInstance = frame.Create(data->EntityPrototype);
  backpack.EquippedItemData = item;
  if (backpack.ItemInstance.IsValid()) {
    frame.Add(backpack.ItemInstance, Owner{entity});
    frame.Signals.OnBackpackItemEquipped(entity, backpack.ItemInstance, *data);
  }
  frame.Events.BackpackItemEquipped(frame.Get<PlayerInfo>(entity), backpack.ItemInstance, item);
}

void BackpackSystem::OnUnequipBackpackItem(Frame& frame, EntityRef entity) {
  Backpack& backpack = frame.Get<Backpack>(entity);
  if (!backpack.EquippedItemData.IsValid()) return;
  frame.Add<Destroy>(backpack.ItemInstance);
  frame.Events.BackpackItemUnequipped(frame.Get<PlayerInfo>(entity), backpack.EquippedItemData);
  backpack = {};
}

void TriggerUnequipBackpackItemSystem::Update(Frame& frame, EntityRef entity, Backpack& backpack, Leave&) {
  if (backpack.ItemInstance.IsValid()) frame.Signals.OnUnequipBackpackItem(entity);
}

void SetBeachBallInitialTransformSystem::OnBackpackItemEquipped(Frame& frame, EntityRef owner, EntityRef entity,
                                                                const BackpackItemData& item_data) {
  if (frame.Has<BeachBall>(entity)) PlaceBall(frame, owner, entity, item_data.SpawnPointOffset);
}

void SetBeachBallInitialTransformSystem::OnOutOfBounds(Frame& frame, EntityRef entity) {
  const auto* const owner = frame.TryGet<Owner>(entity);
  if (!owner || !frame.Has<BeachBall>(entity)) return;
  const auto* const backpack = frame.TryGet<Backpack>(owner->Value);
  if (!backpack || backpack->ItemInstance != entity) return;
  PlaceBall(frame, owner->Value, entity, frame.Asset(backpack->EquippedItemData).SpawnPointOffset);
}

void CooldownSystem::Update(Frame& frame, EntityRef entity, Cooldown& cooldown) {
  cooldown.Value -= frame.DeltaTime;
  if (cooldown.Value > 0) return;
  frame.Remove<Cooldown>(entity);
  frame.Events.CooldownEnded(entity);
}

}  // namespace tandemere::sim
