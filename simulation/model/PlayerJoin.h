#pragma once

#include <array>
#include <optional>

#include "platform/lockstep/assets/AssetObject.h"
#include "platform/lockstep/ecs/FixedString.h"
#include "platform/lockstep/math/FPVector3.h"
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

/// The optional components that a new character gets. `None` is a bit like the others, and adds nothing.
enum class CustomPlayerComponents : int64_t {
  None = 1,
  TestTuvletType = 2,
  TeleportDetailsType = 4,
  BuddyWanderType = 8,
  ScoreType = 16,
  InPartyType = 32,
  UsingGameLauncherType = 64,
  BrowseBackpackType = 128
};
TD_ENUM_NAMES(CustomPlayerComponents, None, TestTuvletType, TeleportDetailsType, BuddyWanderType, ScoreType,
              InPartyType, UsingGameLauncherType, BrowseBackpackType)
template <>
inline constexpr bool kIsFlags<CustomPlayerComponents> = true;

/// A request to create an account's character, or to move it if it exists. Its identity is the account alone, so a set
/// holds one request for each.
struct PlayerSpawnData {
  sim::PlayerSpawnStrategy PlayerSpawnStrategy{};
  lockstep::PlayerRef PlayerRef;
  sim::CustomPlayerComponents CustomPlayerComponents{};
  /// Where to appear, or where the search for a free cell starts.
  FPVector3 Position;
  /// In degrees.
  FPVector3 RotationEuler;
  /// The action state to start in; none for the character's default.
  AssetGuid ActionStateID;
  /// Restored along with that action state.
  std::array<int16_t, 32> AvatarMods{};
  FixedString<128> AccountID;
  FixedString<128> PartyID;
  CharacterFlags FlagsBase{};
  CharacterFlags FlagsActionSystem{};
  int32_t Score = 0;
  TD_RECORD(PlayerSpawnData, PlayerSpawnStrategy, CustomPlayerComponents, PlayerRef, Position, RotationEuler,
            ActionStateID, AvatarMods, AccountID, PartyID, FlagsBase, FlagsActionSystem, Score)

  /// Queues the request for the spawn system's next verified tick, in place of any other for its account.
  static void Enqueue(Frame& frame, const PlayerSpawnData& request);
  /// Sends a character back to an entry point.
  static void Enqueue(Frame& frame, EntityRef entity);
  /// A request for the character as it is now: on the free cell nearest to `position`, or else at an entry point.
  static PlayerSpawnData CreateDataFromEntity(const Frame& frame, EntityRef entity,
                                              const std::optional<FPVector3>& position = std::nullopt);
  /// Creates the character, and leaves placing it to the caller.
  EntityRef CreateEntityFromData(Frame& frame) const;

  bool operator==(const PlayerSpawnData& other) const { return AccountID == other.AccountID; }
  int32_t GetHashCode() const { return AccountID.GetHashCode(); }
};

static_assert(sizeof(PlayerSpawnData) == 408);

}  // namespace tandemere::sim
