/*
 * Taking an item out creates its entity from the asset's prototype and records it in the
 * character's Backpack; putting it away marks the entity with Destroy and resets the Backpack.
 * Both run as signals, so ball placement and roll cancelling can react to them. Uses arrive as
 * request components on the character: a system removes the request, checks through TryUse that
 * the item is of the right kind and not resting, puts a Cooldown on the item entity and raises the
 * result as an event. CooldownSystem later removes that Cooldown, which makes the item ready
 * again.
 */
#include "simulation/systems/backpack/BackpackSystems.h"

#include "simulation/model/components/BackpackComponents.h"
#include "simulation/model/components/LifetimeComponents.h"
#include "simulation/systems/character/PhysicsBodyExtensions.h"

namespace tandemere::sim {
namespace {

// The offset is in the owner's local space, so the ball appears on the same side of the owner
// whichever way it faces. The body is reset as well, since a ball that fell would otherwise carry
// its speed to the new place.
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
  // The handler clears this Backpack, so it has to run before the new item is written. Going
  // through the signal also lets CancelDiceRollSystem end a roll made with the old item.
  if (backpack.EquippedItemData.IsValid()) frame.Signals.OnUnequipBackpackItem(entity);

  if (data->EntityPrototype.IsValid()) backpack.ItemInstance = frame.Create(data->EntityPrototype);
  backpack.EquippedItemData = item;
  // An asset without a prototype is still recorded as equipped but has no entity: there is no
  // Owner and no signal then, and the event carries an invalid instance.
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
  // The event reads EquippedItemData, so it must come before the reset.
  frame.Events.BackpackItemUnequipped(frame.Get<PlayerInfo>(entity), backpack.EquippedItemData);
  backpack = {};
}

// Unequipping clears ItemInstance, so a character that keeps its Leave for several ticks has its
// item put away once.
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
  // A ball that was put away or replaced no longer matches ItemInstance and is left alone. The
  // asset lookup below relies on this match, because a cleared Backpack names no item.
  if (!backpack || backpack->ItemInstance != entity) return;
  PlaceBall(frame, owner->Value, entity, frame.Asset(backpack->EquippedItemData).SpawnPointOffset);
}

void CooldownSystem::Update(Frame& frame, EntityRef entity, Cooldown& cooldown) {
  cooldown.Value -= frame.DeltaTime;
  // A remainder of exactly 0 ends the rest too, and any overshoot is dropped.
  if (cooldown.Value > 0) return;
  frame.Remove<Cooldown>(entity);
  frame.Events.CooldownEnded(entity);
}

namespace {

constexpr int kDieFaces = 6;

bool IsItemReady(const Frame& frame, const Backpack& backpack) {
  return backpack.ItemInstance.IsValid() && !frame.Has<Cooldown>(backpack.ItemInstance);
}

/// If the equipped item is a `Kind` and ready, starts its rest and hands it out to take its result; otherwise null.
template <class Kind>
Kind* TryUse(Frame& frame, const Backpack& backpack) {
  Kind* const item = IsItemReady(frame, backpack) ? frame.TryGet<Kind>(backpack.ItemInstance) : nullptr;
  if (item) frame.Add(backpack.ItemInstance, Cooldown{frame.Asset(backpack.EquippedItemData).Cooldown});
  return item;
}

}  // namespace

void FlipCoinSystem::Update(Frame& frame, EntityRef entity, FlipCoin&, Backpack& backpack) {
  frame.Remove<FlipCoin>(entity);
  if (Coin* const coin = TryUse<Coin>(frame, backpack)) {
    coin->Value = frame.RNG.Next() < 0.5_fp ? CoinState::Tails : CoinState::Heads;
    frame.Events.CoinFlipped(coin->Value, entity);
  }
}

void SetRPSSystem::Update(Frame& frame, EntityRef entity, SetRPS& request, Backpack& backpack) {
  // Copied first, because `request` refers to the component that the next line removes.
  const RPSState chosen = request.Value;
  frame.Remove<SetRPS>(entity);
  // A peer can send any number, and no device could show it.
  if (chosen < RPSState::Rock || chosen > RPSState::Scissors) return;
  if (RPS* const hand = TryUse<RPS>(frame, backpack)) {
    hand->Value = chosen;
    frame.Events.RPSSelected(chosen, entity);
  }
}

void StartDiceRollSystem::Update(Frame& frame, EntityRef entity, StartDiceRoll&, Backpack& backpack) {
  frame.Remove<StartDiceRoll>(entity);
  frame.Add<DiceRolling>(entity);
  if (IsItemReady(frame, backpack)) frame.Events.DiceRollStarted(entity);
}

void CancelDiceRollSystem::OnUnequipBackpackItem(Frame& frame, EntityRef entity) {
  // Remove tells whether a roll was running, so putting an item away without one raises no
  // cancellation.
  if (frame.Remove<DiceRolling>(entity)) frame.Events.DiceRollCanceled(entity);
}

void StopDiceRollSystem::Update(Frame& frame, EntityRef entity, DiceRolling&, EndDiceRoll&, Backpack& backpack) {
  frame.Remove<EndDiceRoll>(entity);
  frame.Remove<DiceRolling>(entity);
  if (Dice* const die = TryUse<Dice>(frame, backpack)) {
    // The upper bound is exclusive: Next(1, 7) gives 1 to 6.
    die->Value = frame.RNG.Next(1, kDieFaces + 1);
    frame.Events.DiceRollComplete(die->Value, entity);
  }
}

}  // namespace tandemere::sim
