#pragma once

#include "simulation/model/PlayerJoin.h"
#include "simulation/model/components/ControllerComponents.h"
#include "simulation/model/events/Event.h"

namespace tandemere::sim {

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
