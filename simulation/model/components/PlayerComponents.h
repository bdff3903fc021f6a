#pragma once

#include "platform/lockstep/ecs/FixedString.h"
#include "simulation/model/Framework.h"

namespace tandemere::sim {

/// Links a legacy character to its player slot and account.
struct PlayerInfo {
  /// None while the player is disconnected.
  PlayerRef Player;
  /// The character itself.
  lockstep::EntityRef EntityRef;
  FixedString<128> AccountID;
  TD_RECORD(PlayerInfo, Player, EntityRef, AccountID)
};

/// Why a character is leaving.
enum class LeaveReason : int64_t { Choice = 1, Disconnected = 2, Prune = 4 };
TD_ENUM_NAMES(LeaveReason, Choice, Disconnected, Prune)
template <>
inline constexpr bool kIsFlags<LeaveReason> = true;

/// The character is leaving.
struct Leave {
  /// The leave system has handled it.
  Bool32 Processed;
  LeaveReason Reason{};
  TD_RECORD(Leave, Processed, Reason)
};

/// The party that the player joined into.
struct TeleportDetails {
  FixedString<128> PartyID;
  TD_RECORD(TeleportDetails, PartyID)
};

/// The player is in a breakout party.
struct InParty : Tag {
  static constexpr bool LockKinematic = true;
  TD_RECORD(InParty)
};

/// The player is using a game launcher.
struct UsingGameLauncher : Tag {
  static constexpr bool LockKinematic = true;
  static constexpr int32_t kHashSeed = 1069;
  TD_RECORD(UsingGameLauncher)
};

/// The player has the backpack's item selector open.
struct BrowseBackpack : Tag {
  static constexpr bool LockKinematic = true;
  static constexpr int32_t kHashSeed = 563;
  TD_RECORD(BrowseBackpack)
};

/// The player is editing the space.
struct SpaceCustomization : Tag {
  TD_RECORD(SpaceCustomization)
};

}  // namespace tandemere::sim
