#pragma once

#include <optional>

#include "platform/lockstep/ecs/Frame.h"
#include "simulation/model/AssetRefs.h"
#include "simulation/model/AvatarState.h"
#include "simulation/model/Frame.h"
#include "simulation/model/FrameEvents.h"
#include "simulation/model/Framework.h"
#include "simulation/model/PlayerJoin.h"

namespace tandemere::sim {

/// Who drives a player controller.
enum class PlayerType : int32_t { Human, AI };
TD_ENUM_NAMES(PlayerType, Human, AI)

/// One participant of the player-controller model. It outlives their connection.
struct PlayerController {
  /// None while the player is disconnected, and for an AI.
  PlayerRef Player;
  sim::PlayerType PlayerType{};
  String36 AccountID;
  TD_RECORD(PlayerController, Player, PlayerType, AccountID)
  TD_AUTHORED()

  static constexpr PlayerController None() { return {}; }

  /// The entity that the controller with this value controls; a spectator has none.
  std::optional<EntityRef> TryGetControlledEntity(const lockstep::Frame& frame) const;
  bool HasControlledEntity(const lockstep::Frame& frame) const { return TryGetControlledEntity(frame).has_value(); }

  bool operator==(const PlayerController&) const = default;
};

/// On a controlled entity: its controller's entity.
struct PlayerControllerRef {
  EntityRef Value;
  TD_RECORD(PlayerControllerRef, Value)

  static constexpr PlayerControllerRef None() { return {}; }

  /// All three throw when the controller is gone.
  const Input& GetInput(const lockstep::Frame& frame) const;
  PlayerRef GetPlayer(const lockstep::Frame& frame) const { return GetPlayerController(frame).Player; }
  PlayerController GetPlayerController(const lockstep::Frame& frame) const;
};

/// The prototype from which controller entities are created.
struct PlayerControllerEntitySpawner {
  static constexpr bool kSingleton = true;

  AssetRefEntityPrototype Value;
  TD_RECORD(PlayerControllerEntitySpawner, Value)
};

/// The controllers that are waiting for a controlled entity.
struct PlayerControlledEntitySpawner {
  static constexpr bool kSingleton = true;

  FrameHeapRef<FrameHashSet<EntityRef>> PlayerControllerQueue;
  TD_RECORD(PlayerControlledEntitySpawner, PlayerControllerQueue)
  TD_AUTHORED()

  void OnAdded(lockstep::Frame& frame, EntityRef) { frame.Allocate(PlayerControllerQueue); }
  void OnRemoved(lockstep::Frame& frame, EntityRef) { frame.Free(PlayerControllerQueue); }
};

/// On a controller: its player's input for this tick.
struct PlayerInput {
  Input Value;
  TD_RECORD(PlayerInput, Value)
  TD_AUTHORED()
};

/// On a controller: the participant's appearance.
struct Avatar {
  AvatarState Value;
  TD_RECORD(Avatar, Value)
};

/// On a controller: the participant's overlay and name.
struct Overlay {
  OverlayState Value;
  String128 DisplayName;
  TD_RECORD(Overlay, Value, DisplayName)
};

/// On a controller: the participant's voice, and whom they don't want to hear.
struct VoiceChat {
  /// The microphone is on and the talk button is held.
  Bool32 IsSpeaking;
  /// Controller entities.
  FrameHeapRef<FrameHashSet<EntityRef>> MutedPlayers;
  VoiceChatState Value;
  TD_RECORD(VoiceChat, IsSpeaking, MutedPlayers, Value)

  void OnAdded(lockstep::Frame& frame, EntityRef) { frame.Allocate(MutedPlayers); }
  void OnRemoved(lockstep::Frame& frame, EntityRef) { frame.Free(MutedPlayers); }
};

/// Another device's controller got its controlled entity, `Entity`.
struct EventPlayerControlledEntitySpawned final : Event<EventPlayerControlledEntitySpawned, 42, Delivery::Remote> {
  PlayerRef Player;
  EntityRef Entity;
  sim::PlayerControllerRef PlayerControllerRef;
  TD_RECORD(EventPlayerControlledEntitySpawned, Player, Entity, PlayerControllerRef)
};

/// This device's controller got its controlled entity, `Entity`.
struct EventLocalPlayerControlledEntitySpawned final
    : Event<EventLocalPlayerControlledEntitySpawned, 43, Delivery::Local> {
  PlayerRef Player;
  EntityRef Entity;
  sim::PlayerControllerRef PlayerControllerRef;
  TD_RECORD(EventLocalPlayerControlledEntitySpawned, Player, Entity, PlayerControllerRef)
};

/// Another device's controller is losing its controlled entity, `Entity`.
struct EventPlayerControlledEntityDespawned final : Event<EventPlayerControlledEntityDespawned, 44, Delivery::Remote> {
  PlayerRef Player;
  EntityRef Entity;
  sim::PlayerControllerRef PlayerControllerRef;
  TD_RECORD(EventPlayerControlledEntityDespawned, Player, Entity, PlayerControllerRef)
};

/// This device's controller is losing its controlled entity, `Entity`.
struct EventLocalPlayerControlledEntityDespawned final
    : Event<EventLocalPlayerControlledEntityDespawned, 45, Delivery::Local> {
  PlayerRef Player;
  EntityRef Entity;
  sim::PlayerControllerRef PlayerControllerRef;
  TD_RECORD(EventLocalPlayerControlledEntityDespawned, Player, Entity, PlayerControllerRef)
};

/// A player's record was refused. Every device hears of it.
struct EventInvalidPlayerDataSent final : Event<EventInvalidPlayerDataSent, 46> {
  PlayerRef Player;
  PlayerJoinError Error{};
  TD_RECORD(EventInvalidPlayerDataSent, Player, Error)
};

/// Another device's controller, `Entity`, was created.
struct EventPlayerControllerCreated final : Event<EventPlayerControllerCreated, 47, Delivery::Remote> {
  PlayerRef Player;
  EntityRef Entity;
  sim::PlayerController PlayerController;
  TD_RECORD(EventPlayerControllerCreated, Player, Entity, PlayerController)
};

/// This device's controller, `Entity`, was created.
struct EventLocalPlayerControllerCreated final : Event<EventLocalPlayerControllerCreated, 48, Delivery::Local> {
  PlayerRef Player;
  EntityRef Entity;
  sim::PlayerController PlayerController;
  TD_RECORD(EventLocalPlayerControllerCreated, Player, Entity, PlayerController)
};

/// Another device's controller, `Entity`, took a new record.
struct EventPlayerControllerUpdated final : Event<EventPlayerControllerUpdated, 49, Delivery::Remote> {
  PlayerRef Player;
  EntityRef Entity;
  sim::PlayerController PlayerController;
  TD_RECORD(EventPlayerControllerUpdated, Player, Entity, PlayerController)
};

/// This device's controller, `Entity`, took a new record.
struct EventLocalPlayerControllerUpdated final : Event<EventLocalPlayerControllerUpdated, 50, Delivery::Local> {
  PlayerRef Player;
  EntityRef Entity;
  sim::PlayerController PlayerController;
  TD_RECORD(EventLocalPlayerControllerUpdated, Player, Entity, PlayerController)
};

/// Another device's controller, `Entity`, is being destroyed.
struct EventPlayerControllerDestroyed final : Event<EventPlayerControllerDestroyed, 51, Delivery::Remote> {
  PlayerRef Player;
  EntityRef Entity;
  sim::PlayerController PlayerController;
  TD_RECORD(EventPlayerControllerDestroyed, Player, Entity, PlayerController)
};

/// This device's controller, `Entity`, is being destroyed.
struct EventLocalPlayerControllerDestroyed final : Event<EventLocalPlayerControllerDestroyed, 52, Delivery::Local> {
  PlayerRef Player;
  EntityRef Entity;
  sim::PlayerController PlayerController;
  TD_RECORD(EventLocalPlayerControllerDestroyed, Player, Entity, PlayerController)
};

}  // namespace tandemere::sim
