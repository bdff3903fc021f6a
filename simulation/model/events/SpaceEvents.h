#pragma once

#include "simulation/model/components/PlayerComponents.h"
#include "simulation/model/events/Event.h"

namespace tandemere::sim {

/// A kicked body froze.
struct EventHitStop final : Event<EventHitStop, 24, Delivery::Any> {
  EntityRef Entity;
  TD_RECORD(EventHitStop, Entity)
};

/// A portal's group departs; its members share `SessionSeed`.
struct EventPortalActivated final : Event<EventPortalActivated, 34> {
  EntityRef Entity;
  int32_t MembersCount = 0;
  int32_t SessionSeed = 0;
  TD_RECORD(EventPortalActivated, Entity, MembersCount, SessionSeed)
};

/// A character stepped out of a portal.
struct EventPlayerLeftPortal final : Event<EventPlayerLeftPortal, 35> {
  EntityRef PortalEntity;
  EntityRef PlayerEntity;
  int32_t MembersCount = 0;
  int32_t SessionSeed = 0;
  TD_RECORD(EventPlayerLeftPortal, PortalEntity, PlayerEntity, MembersCount, SessionSeed)
};

/// A player began to edit the space.
struct EventSpaceCustomizationEditStart final : Event<EventSpaceCustomizationEditStart, 38> {
  sim::PlayerInfo PlayerInfo;
  TD_RECORD(EventSpaceCustomizationEditStart, PlayerInfo)
};

/// A player stopped editing the space.
struct EventSpaceCustomizationEditStop final : Event<EventSpaceCustomizationEditStop, 39> {
  sim::PlayerInfo PlayerInfo;
  TD_RECORD(EventSpaceCustomizationEditStop, PlayerInfo)
};

}  // namespace tandemere::sim
