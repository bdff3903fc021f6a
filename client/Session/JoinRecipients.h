#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "client/KestryBridge/FlatBuffers/AvatarAppearance.h"
#include "client/Prelude.h"
#include "client/Session/FlatBuffers/SessionMessages.h"
#include "platform/core/Enum.h"
#include "platform/engine/math/Math.h"

// What the session hands on from a join to the features above it. Each is implemented by one of them and bound with it,
// so that the session reaches them through the container.

namespace tandemere::client {

enum class SpawnType : int32_t { Entrypoint, NearPosition, NearUser, NearParty };
TD_ENUM_NAMES(SpawnType, Entrypoint, NearPosition, NearUser, NearParty)

/// Where the local player is placed in a space.
struct SpawnParameters {
  client::SpawnType SpawnType = client::SpawnType::Entrypoint;
  /// The account or party to appear near.
  std::optional<std::string> TargetID;
  engine::Vec3 TargetPosition{0};
  engine::Quat TargetRotation = engine::kIdentity;
};

/// The local user's account as the session sees it: the session sets it from a join and connects under it. The local
/// user's data, which lies above the session, implements it.
class ILocalAccount {
 public:
  /// Empty until it is first set.
  virtual const std::string& LocalAccountID() const = 0;
  /// A longer id than the local user's data allows is logged and refused.
  virtual void SetAccountID(const std::string& account_id) = 0;

 protected:
  ~ILocalAccount() = default;
};

/// The participants' names, looks and voices. The user cache's update system implements it.
class IJoinParticipants {
 public:
  /// Writes the cache and nothing else.
  virtual void ApplyChangesToCache(std::span<const FBSpaceInstanceParticipant> participants) = 0;

 protected:
  ~IJoinParticipants() = default;
};

/// The club whose space is joined. The club cache implements it.
class IJoinClub {
 public:
  virtual void UpdateDisplayName(std::optional<std::string> name) = 0;
  virtual void UpdateEmojiLogo(std::optional<std::string> logo) = 0;
  virtual void UpdateEmojiBackgroundColor(const std::optional<FBColor>& color) = 0;

 protected:
  ~IJoinClub() = default;
};

/// Where the local user appears in the game that a join starts. The player data's sync implements it.
class IJoinSpawn {
 public:
  virtual void SetSpawnParameters(SpawnParameters parameters) = 0;

 protected:
  ~IJoinSpawn() = default;
};

/// The player-controller client's account, which a join sets before the local account. The client system implements
/// it, where it is installed.
class IJoinAccount {
 public:
  /// False, and nothing changes, for an invalid id.
  virtual bool TrySetAccountID(std::string_view account_id) = 0;

 protected:
  ~IJoinAccount() = default;
};

/// Whether the game that a join starts has portals. The feature flags implement it.
class IJoinFlags {
 public:
  /// Waits until the flag's first check has finished.
  virtual Task<bool> ArePortalsOn() const = 0;

 protected:
  ~IJoinFlags() = default;
};

/// A random look for the local participant of the console's joins. The avatar generator implements it.
class IRandomAppearance {
 public:
  virtual FBAvatarAppearance RandomAppearance() const = 0;

 protected:
  ~IRandomAppearance() = default;
};

}  // namespace tandemere::client
