/*
 * Turns each call on `FrameSignals` into calls on the systems that implement the matching
 * interface. The methods hold no logic: they name an interface method and hand it, with the stored
 * frame and their arguments, to `Raise`, which does the dispatch. A new signal therefore needs an
 * interface, a declaration and a forwarder here. The component headers are included because
 * signals that pass records by value need the complete types, which the signal header only
 * declares.
 */
#include "simulation/model/Signals.h"

#include "platform/lockstep/ecs/System.h"
#include "simulation/model/Frame.h"
#include "simulation/model/components/ControllerComponents.h"
#include "simulation/model/components/FishingComponents.h"

namespace tandemere::sim {
namespace {

// `Signal` is deduced from the method pointer, so the interface named there decides which systems
// are visited. Parameters and arguments are deduced as separate packs because they differ in form:
// a method may take an `EntityRef` by value while the argument arrives here as a const reference.
template <class Signal, class... Parameters, class... Arguments>
void Raise(Frame& frame, void (Signal::*method)(Frame&, Parameters...), const Arguments&... arguments) {
  // The cast from `void*` adjusts nothing, so `receiver` has to point at the `Signal` part of a
  // system and not at the start of the system, which can lie elsewhere under multiple inheritance.
  // Arguments go in as const lvalues and are never moved from, so the second receiver sees the
  // same values as the first.
  auto call = [&](void* receiver) { (static_cast<Signal*>(receiver)->*method)(frame, arguments...); };
  frame.ForEachReceiver<Signal>(call);
}

}  // namespace

void FrameSignals::OnUnequipBackpackItem(EntityRef entity) {
  Raise(frame_, &ISignalOnUnequipBackpackItem::OnUnequipBackpackItem, entity);
}

// Hands on the reference to the asset, not its data, so a receiver has to resolve it.
// `OnBackpackItemEquipped` passes the data itself.
void FrameSignals::OnEquipBackpackItem(EntityRef entity, AssetRefBackpackItemData backpackItemData) {
  Raise(frame_, &ISignalOnEquipBackpackItem::OnEquipBackpackItem, entity, backpackItemData);
}

void FrameSignals::OnBackpackItemEquipped(EntityRef owner, EntityRef entity, const BackpackItemData& itemData) {
  Raise(frame_, &ISignalOnBackpackItemEquipped::OnBackpackItemEquipped, owner, entity, itemData);
}

void FrameSignals::OnCharacterFlagsRefreshed(EntityRef entity, CharacterFlags value, int componentIndex) {
  Raise(frame_, &ISignalOnCharacterFlagsRefreshed::OnCharacterFlagsRefreshed, entity, value, componentIndex);
}

void FrameSignals::OnPlayerEntityDestroyed(EntityRef entity) {
  Raise(frame_, &ISignalOnPlayerEntityDestroyed::OnPlayerEntityDestroyed, entity);
}

void FrameSignals::OnFishingRodHook(EntityRef entity) {
  Raise(frame_, &ISignalOnFishingRodHook::OnFishingRodHook, entity);
}

void FrameSignals::OnFishingRodReel(EntityRef entity, Bool32 value) {
  Raise(frame_, &ISignalOnFishingRodReel::OnFishingRodReel, entity, value);
}

// The catch is copied for each receiver, but `fishData` stays a reference to the caller's object,
// which must outlive this call.
void FrameSignals::OnFishingScoreUpdated(EntityRef entity, HookedFish hookedFish, const FishData& fishData) {
  Raise(frame_, &ISignalOnFishingScoreUpdated::OnFishingScoreUpdated, entity, hookedFish, fishData);
}

// The match signals carry nothing but the entity; a receiver reads anything else from the frame.
// They all share one signature, so a forwarder that named the wrong one would still compile.
void FrameSignals::OnMatchCreated(EntityRef entity) { Raise(frame_, &ISignalOnMatchCreated::OnMatchCreated, entity); }

void FrameSignals::OnMatchDestroyed(EntityRef entity) {
  Raise(frame_, &ISignalOnMatchDestroyed::OnMatchDestroyed, entity);
}

void FrameSignals::OnMatchWarmupStarted(EntityRef entity) {
  Raise(frame_, &ISignalOnMatchWarmupStarted::OnMatchWarmupStarted, entity);
}

void FrameSignals::OnMatchWarmupEnded(EntityRef entity) {
  Raise(frame_, &ISignalOnMatchWarmupEnded::OnMatchWarmupEnded, entity);
}

void FrameSignals::OnMatchStarted(EntityRef entity) { Raise(frame_, &ISignalOnMatchStarted::OnMatchStarted, entity); }

void FrameSignals::OnMatchEnded(EntityRef entity) { Raise(frame_, &ISignalOnMatchEnded::OnMatchEnded, entity); }

void FrameSignals::OnMatchSummaryStarted(EntityRef entity) {
  Raise(frame_, &ISignalOnMatchSummaryStarted::OnMatchSummaryStarted, entity);
}

void FrameSignals::OnMatchSummaryEnded(EntityRef entity) {
  Raise(frame_, &ISignalOnMatchSummaryEnded::OnMatchSummaryEnded, entity);
}

void FrameSignals::OnOutOfBounds(EntityRef entity) { Raise(frame_, &ISignalOnOutOfBounds::OnOutOfBounds, entity); }

void FrameSignals::OnPlayerEntitySpawned(EntityRef entity) {
  Raise(frame_, &ISignalOnPlayerEntitySpawned::OnPlayerEntitySpawned, entity);
}

void FrameSignals::OnSpaceCustomizationEditStart(EntityRef entity) {
  Raise(frame_, &ISignalOnSpaceCustomizationEditStart::OnSpaceCustomizationEditStart, entity);
}

void FrameSignals::OnSpaceCustomizationEditStop(EntityRef entity) {
  Raise(frame_, &ISignalOnSpaceCustomizationEditStop::OnSpaceCustomizationEditStop, entity);
}

void FrameSignals::OnPlayerControlledEntitySpawned(EntityRef entity, PlayerControllerRef playerControllerRef) {
  Raise(frame_, &ISignalOnPlayerControlledEntitySpawned::OnPlayerControlledEntitySpawned, entity, playerControllerRef);
}

void FrameSignals::OnPlayerControlledEntityDespawned(EntityRef entity, PlayerControllerRef playerControllerRef) {
  Raise(frame_, &ISignalOnPlayerControlledEntityDespawned::OnPlayerControlledEntityDespawned, entity,
        playerControllerRef);
}

void FrameSignals::OnPlayerControllerCreated(EntityRef playerControllerEntity, PlayerController playerController,
                                             PlayerJoinMode playerJoinMode) {
  Raise(frame_, &ISignalOnPlayerControllerCreated::OnPlayerControllerCreated, playerControllerEntity, playerController,
        playerJoinMode);
}

void FrameSignals::OnPlayerControllerUpdated(EntityRef playerControllerEntity, PlayerController playerController,
                                             PlayerJoinMode playerJoinMode) {
  Raise(frame_, &ISignalOnPlayerControllerUpdated::OnPlayerControllerUpdated, playerControllerEntity, playerController,
        playerJoinMode);
}

// The record travels by value, so a receiver can go on using its copy after the component is gone.
void FrameSignals::OnPlayerControllerDestroyed(EntityRef playerControllerEntity, PlayerController playerController) {
  Raise(frame_, &ISignalOnPlayerControllerDestroyed::OnPlayerControllerDestroyed, playerControllerEntity,
        playerController);
}

}  // namespace tandemere::sim
