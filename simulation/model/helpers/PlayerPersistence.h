/*
 * Defines the saved form of a legacy character and gathers it from a frame. The filter picks the
 * characters, the loop turns each one's components into a self-contained record, and `FP3` carries
 * vectors in and out of that form. The records own their strings and arrays, so they stay usable
 * after the frame has moved on.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/lockstep/ecs/Log.h"
#include "platform/lockstep/ecs/Transform3D.h"
#include "simulation/model/Frame.h"
#include "simulation/model/assets/ActionState.h"
#include "simulation/model/components/CharacterComponents.h"
#include "simulation/model/components/PlayerComponents.h"

namespace tandemere::sim {

/// A vector as saved state holds it.
struct FP3 {
  FP X;
  FP Y;
  FP Z;

  constexpr FP3() = default;
  // Implicit in both directions, so that a record's fields can be filled straight from `FPVector3`
  // values and read back as such.
  constexpr FP3(const FPVector3& vector) : X(vector.X), Y(vector.Y), Z(vector.Z) {}
  constexpr operator FPVector3() const { return {X, Y, Z}; }
};

/// What it takes to put a legacy character back into a later session.
struct PlayerPersistenceData {
  std::string AccountId;
  FP3 Position;
  // Euler angles rather than the transform's own rotation, so restoring has to convert them back.
  FP3 RotationEuler;
  // The asset's id, not a pointer, so it has to be looked up again on restore.
  AssetGuid ActionStateID;
  std::vector<int16_t> AvatarMods;
  CharacterFlags FlagsBase{};
  CharacterFlags FlagsActionSystem{};
  // These three record only whether the component was present; any data inside it isn't kept.
  bool HasInParty = false;
  bool HasUsingGameLauncher = false;
  bool HasBrowseBackpack = false;
};

namespace AvatarModsExtensions {

// Copies the elements in order into a vector of its own, so position in the array still tells the
// slots apart.
inline std::vector<int16_t> GetComponentsAsManagedArray(const AvatarMods& mods) {
  return {mods.Components.begin(), mods.Components.end()};
}

}  // namespace AvatarModsExtensions

namespace FramePersistenceExtensions {

// A character needs all five components to be saved; one that lacks, say, `AvatarMods` is left out
// without a message.
inline auto GetPlayerPersistenceFilter(const Frame& frame) {
  return frame.Filter<PlayerInfo, Transform3D, ActionPerformer, AvatarMods, CharacterFlagsSet>();
}

/// One record for each character of that filter; nothing when there is none.
inline std::optional<std::vector<PlayerPersistenceData>> TryGetPlayerPersistenceDataList(const Frame& frame) {
  std::vector<PlayerPersistenceData> players;
  // Counts every `PlayerInfo`, which may be more than the filter yields, so the vector doesn't
  // grow inside the loop.
  players.reserve(frame.ComponentCount<PlayerInfo>());
  for (auto [entity, info, transform, performer, mods, flags] : GetPlayerPersistenceFilter(frame)) {
    Log::Info("Packaging player data for AccountId: {0}", info.AccountID);
    players.push_back({
        .AccountId = info.AccountID.ToString(),
        .Position = transform.Position,
        .RotationEuler = transform.Rotation.AsEuler(),
        .ActionStateID = performer.CurrentState.Id,
        .AvatarMods = AvatarModsExtensions::GetComponentsAsManagedArray(mods),
        .FlagsBase = flags.FlagsBase,
        .FlagsActionSystem = flags.FlagsActionSystem,
        .HasInParty = frame.Has<InParty>(entity),
        .HasUsingGameLauncher = frame.Has<UsingGameLauncher>(entity),
        .HasBrowseBackpack = frame.Has<BrowseBackpack>(entity),
    });
  }
  if (players.empty()) return std::nullopt;
  return players;
}

}  // namespace FramePersistenceExtensions
}  // namespace tandemere::sim
