/*
 * Consumes the requests that commands leave on characters and turns them into coin, hand and dice
 * results. TryUse gates each result and starts the item's Cooldown; the result is then written to
 * the item's component and raised as an event. A dice roll spans two requests, with DiceRolling on
 * the character in between.
 */
#include "simulation/systems/backpack/ItemUseSystems.h"

#include "simulation/model/assets/BackpackItemData.h"
#include "simulation/model/events/BackpackEvents.h"

namespace tandemere::sim {
namespace {

constexpr int kDieFaces = 6;

bool IsItemReady(const Frame& frame, const Backpack& backpack) {
  return backpack.ItemInstance.IsValid() && !frame.Has<Cooldown>(backpack.ItemInstance);
}

/// If the equipped item is a `Kind` and ready, starts its rest and hands it out to take its result; otherwise null.
template <class Kind>
Kind* TryUse(Frame& frame, const Backpack& backpack) {
  // The kind is checked before the Cooldown is added, so a coin flip asked of a die doesn't make
  // the die rest.
  Kind* const item = IsItemReady(frame, backpack) ? frame.TryGet<Kind>(backpack.ItemInstance) : nullptr;
  if (item) frame.Add(backpack.ItemInstance, Cooldown{frame.Asset(backpack.EquippedItemData).Cooldown});
  return item;
}

}  // namespace

void FlipCoinSystem::Update(Frame& frame, EntityRef entity, FlipCoin&, Backpack& backpack) {
  // Removed before the checks, so a refused flip is used up and isn't retried when the rest ends.
  frame.Remove<FlipCoin>(entity);
  if (Coin* const coin = TryUse<Coin>(frame, backpack)) {
    coin->Value = frame.RNG.Next() < 0.5_fp ? CoinState::Tails : CoinState::Heads;
    frame.Events.CoinFlipped(coin->Value, entity);
  }
}

void SetRPSSystem::Update(Frame& frame, EntityRef entity, SetRPS& request, Backpack& backpack) {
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
  if (frame.Remove<DiceRolling>(entity)) frame.Events.DiceRollCanceled(entity);
}

// Needs both components at once: an EndDiceRoll without DiceRolling stays on the character until a
// roll starts. Removing both keeps one request from ending two rolls.
void StopDiceRollSystem::Update(Frame& frame, EntityRef entity, DiceRolling&, EndDiceRoll&, Backpack& backpack) {
  frame.Remove<EndDiceRoll>(entity);
  frame.Remove<DiceRolling>(entity);
  if (Dice* const die = TryUse<Dice>(frame, backpack)) {
    die->Value = frame.RNG.Next(1, kDieFaces + 1);
    frame.Events.DiceRollComplete(die->Value, entity);
  }
}

}  // namespace tandemere::sim
