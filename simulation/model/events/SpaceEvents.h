#pragma once

#include "simulation/model/FrameEvents.h"
#include "simulation/model/assets/ActionState.h"
#include "simulation/model/components/CharacterComponents.h"
#include "simulation/model/components/PlayerComponents.h"

namespace tandemere::sim {

/// A character started an action state.
struct EventActionStateChanged final : Event<EventActionStateChanged, 0> {
  sim::PlayerInfo PlayerInfo;
  sim::ActionPerformer ActionPerformer;
  TD_RECORD(EventActionStateChanged, PlayerInfo, ActionPerformer)
};

/// An atomic action changed a character's avatar parts.
struct EventAvatarModsComponentsUpdated final : Event<EventAvatarModsComponentsUpdated, 1> {
  sim::PlayerInfo PlayerInfo;
  sim::AvatarMods AvatarMods;
  TD_RECORD(EventAvatarModsComponentsUpdated, PlayerInfo, AvatarMods)
};

/// A character's flags were refreshed, whether or not they changed.
struct EventCharacterFlagsUpdated final : Event<EventCharacterFlagsUpdated, 9> {
  sim::PlayerInfo PlayerInfo;
  CharacterFlagsSet CharacterFlagSet;
  TD_RECORD(EventCharacterFlagsUpdated, PlayerInfo, CharacterFlagSet)
};

/// A slot took over its account's existing character.
struct EventPlayerDataUpdate final : Event<EventPlayerDataUpdate, 11> {
  PlayerRef player;
  FixedString<128> accountID;
  TD_RECORD(EventPlayerDataUpdate, player, accountID)
};

/// A test character was created and needs an appearance.
struct EventSetTuvletAvatar final : Event<EventSetTuvletAvatar, 12> {
  FixedString<128> AccountID;
  TD_RECORD(EventSetTuvletAvatar, AccountID)
};

/// A character is being destroyed.
struct EventPlayerEntityDestroyed final : Event<EventPlayerEntityDestroyed, 13, Delivery::Any> {
  sim::PlayerInfo PlayerInfo;
  TD_RECORD(EventPlayerEntityDestroyed, PlayerInfo)
};

/// A character began to leave.
struct EventPlayerLeftSpace final : Event<EventPlayerLeftSpace, 33> {
  sim::PlayerInfo PlayerInfo;
  LeaveReason Reason{};
  TD_RECORD(EventPlayerLeftSpace, PlayerInfo, Reason)
};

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
