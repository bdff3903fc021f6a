#pragma once

#include "simulation/model/Framework.h"

namespace tandemere::sim {

/// Whether a player controller gets a character.
enum class PlayerJoinMode : int32_t { SpawnControlledEntity, Spectator };
TD_ENUM_NAMES(PlayerJoinMode, SpawnControlledEntity, Spectator)

/// Where a character appears: exactly where asked, at an entry point, or on the nearest free cell.
enum class PlayerSpawnStrategy : int32_t { SessionRestore, EntryPoint, ClosestPointOnGrid };
TD_ENUM_NAMES(PlayerSpawnStrategy, SessionRestore, EntryPoint, ClosestPointOnGrid)

/// Why the player-controller model refused a player's record.
enum class PlayerJoinError : int32_t {
  NullOrEmptyAccountID,
  InvalidLengthAccountID,
  NullOrEmptyDisplayName,
  InvalidLengthDisplayName,
  InvalidAvatarState,
  DuplicateAccountID
};
TD_ENUM_NAMES(PlayerJoinError, NullOrEmptyAccountID, InvalidLengthAccountID, NullOrEmptyDisplayName,
              InvalidLengthDisplayName, InvalidAvatarState, DuplicateAccountID)

}  // namespace tandemere::sim
