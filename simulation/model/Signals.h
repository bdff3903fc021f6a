#pragma once

#include "simulation/model/AssetRefs.h"
#include "simulation/model/Framework.h"
#include "simulation/model/PlayerJoin.h"

namespace tandemere::sim {

struct HookedFish;
struct PlayerController;
struct PlayerControllerRef;

// A system receives a signal by implementing its interface. Each receiver gets its own copy of the arguments.

/// Asks for a character to put its item away.
struct ISignalOnUnequipBackpackItem {
  virtual void OnUnequipBackpackItem(Frame& frame, EntityRef entity) = 0;
};

/// Asks for a character to take an item out.
struct ISignalOnEquipBackpackItem {
  virtual void OnEquipBackpackItem(Frame& frame, EntityRef entity, AssetRefBackpackItemData backpackItemData) = 0;
};

/// `entity` is the item that the character `owner` took out.
struct ISignalOnBackpackItemEquipped {
  virtual void OnBackpackItemEquipped(Frame& frame, EntityRef owner, EntityRef entity,
                                      const BackpackItemData& itemData) = 0;
};

/// `componentIndex` is the type id of the lock marker that caused the refresh, or -1.
struct ISignalOnCharacterFlagsRefreshed {
  virtual void OnCharacterFlagsRefreshed(Frame& frame, EntityRef entity, CharacterFlags value, int componentIndex) = 0;
};

/// The character has just lost its `PlayerInfo` and is about to go.
struct ISignalOnPlayerEntityDestroyed {
  virtual void OnPlayerEntityDestroyed(Frame& frame, EntityRef entity) = 0;
};

/// A fishing character strikes.
struct ISignalOnFishingRodHook {
  virtual void OnFishingRodHook(Frame& frame, EntityRef entity) = 0;
};

/// `value` is whether the reel button is now held.
struct ISignalOnFishingRodReel {
  virtual void OnFishingRodReel(Frame& frame, EntityRef entity, Bool32 value) = 0;
};

/// A character landed a fish.
struct ISignalOnFishingScoreUpdated {
  virtual void OnFishingScoreUpdated(Frame& frame, EntityRef entity, HookedFish hookedFish,
                                     const FishData& fishData) = 0;
};

/// `entity` is the match entity, as in the seven signals that follow.
struct ISignalOnMatchCreated {
  virtual void OnMatchCreated(Frame& frame, EntityRef entity) = 0;
};

struct ISignalOnMatchDestroyed {
  virtual void OnMatchDestroyed(Frame& frame, EntityRef entity) = 0;
};

struct ISignalOnMatchWarmupStarted {
  virtual void OnMatchWarmupStarted(Frame& frame, EntityRef entity) = 0;
};

struct ISignalOnMatchWarmupEnded {
  virtual void OnMatchWarmupEnded(Frame& frame, EntityRef entity) = 0;
};

struct ISignalOnMatchStarted {
  virtual void OnMatchStarted(Frame& frame, EntityRef entity) = 0;
};

struct ISignalOnMatchEnded {
  virtual void OnMatchEnded(Frame& frame, EntityRef entity) = 0;
};

struct ISignalOnMatchSummaryStarted {
  virtual void OnMatchSummaryStarted(Frame& frame, EntityRef entity) = 0;
};

struct ISignalOnMatchSummaryEnded {
  virtual void OnMatchSummaryEnded(Frame& frame, EntityRef entity) = 0;
};

/// A character or an item left the play area.
struct ISignalOnOutOfBounds {
  virtual void OnOutOfBounds(Frame& frame, EntityRef entity) = 0;
};

/// A legacy character was created.
struct ISignalOnPlayerEntitySpawned {
  virtual void OnPlayerEntitySpawned(Frame& frame, EntityRef entity) = 0;
};

/// Asks for a character to start editing the space.
struct ISignalOnSpaceCustomizationEditStart {
  virtual void OnSpaceCustomizationEditStart(Frame& frame, EntityRef entity) = 0;
};

/// Asks for a character to stop editing the space.
struct ISignalOnSpaceCustomizationEditStop {
  virtual void OnSpaceCustomizationEditStop(Frame& frame, EntityRef entity) = 0;
};

/// `entity` is the new controlled entity.
struct ISignalOnPlayerControlledEntitySpawned {
  virtual void OnPlayerControlledEntitySpawned(Frame& frame, EntityRef entity,
                                               PlayerControllerRef playerControllerRef) = 0;
};

/// `entity` is the controlled entity that is about to go.
struct ISignalOnPlayerControlledEntityDespawned {
  virtual void OnPlayerControlledEntityDespawned(Frame& frame, EntityRef entity,
                                                 PlayerControllerRef playerControllerRef) = 0;
};

/// No system raises it: a new controller is announced as an update.
struct ISignalOnPlayerControllerCreated {
  virtual void OnPlayerControllerCreated(Frame& frame, EntityRef playerControllerEntity,
                                         PlayerController playerController, PlayerJoinMode playerJoinMode) = 0;
};

/// A controller was created or took a new record.
struct ISignalOnPlayerControllerUpdated {
  virtual void OnPlayerControllerUpdated(Frame& frame, EntityRef playerControllerEntity,
                                         PlayerController playerController, PlayerJoinMode playerJoinMode) = 0;
};

/// A controller is about to go.
struct ISignalOnPlayerControllerDestroyed {
  virtual void OnPlayerControllerDestroyed(Frame& frame, EntityRef playerControllerEntity,
                                           PlayerController playerController) = 0;
};

/// Raises the game's signals: `frame.Signals.OnMatchStarted(match)` calls every enabled receiver, in list order, before
/// it returns.
class FrameSignals {
 public:
  explicit FrameSignals(Frame& frame) : frame_(frame) {}

  void OnUnequipBackpackItem(EntityRef entity);
  void OnEquipBackpackItem(EntityRef entity, AssetRefBackpackItemData backpackItemData);
  void OnBackpackItemEquipped(EntityRef owner, EntityRef entity, const BackpackItemData& itemData);
  void OnCharacterFlagsRefreshed(EntityRef entity, CharacterFlags value, int componentIndex);
  void OnPlayerEntityDestroyed(EntityRef entity);
  void OnFishingRodHook(EntityRef entity);
  void OnFishingRodReel(EntityRef entity, Bool32 value);
  void OnFishingScoreUpdated(EntityRef entity, HookedFish hookedFish, const FishData& fishData);
  void OnMatchCreated(EntityRef entity);
  void OnMatchDestroyed(EntityRef entity);
  void OnMatchWarmupStarted(EntityRef entity);
  void OnMatchWarmupEnded(EntityRef entity);
  void OnMatchStarted(EntityRef entity);
  void OnMatchEnded(EntityRef entity);
  void OnMatchSummaryStarted(EntityRef entity);
  void OnMatchSummaryEnded(EntityRef entity);
  void OnOutOfBounds(EntityRef entity);
  void OnPlayerEntitySpawned(EntityRef entity);
  void OnSpaceCustomizationEditStart(EntityRef entity);
  void OnSpaceCustomizationEditStop(EntityRef entity);
  void OnPlayerControlledEntitySpawned(EntityRef entity, PlayerControllerRef playerControllerRef);
  void OnPlayerControlledEntityDespawned(EntityRef entity, PlayerControllerRef playerControllerRef);
  void OnPlayerControllerCreated(EntityRef playerControllerEntity, PlayerController playerController,
                                 PlayerJoinMode playerJoinMode);
  void OnPlayerControllerUpdated(EntityRef playerControllerEntity, PlayerController playerController,
                                 PlayerJoinMode playerJoinMode);
  void OnPlayerControllerDestroyed(EntityRef playerControllerEntity, PlayerController playerController);

 private:
  Frame& frame_;
};

}  // namespace tandemere::sim
