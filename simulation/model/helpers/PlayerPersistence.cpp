/*
 * Packs the legacy characters of a frame into records that can outlive it, copying state out
 * without changing the frame. `GetPlayerPersistenceFilter` decides who is included, and the
 * optional result separates "nobody to save" from a list.
 */
#include "simulation/model/helpers/PlayerPersistence.h"

#include "platform/lockstep/ecs/Log.h"

namespace tandemere::sim {
namespace FramePersistenceExtensions {

std::optional<std::vector<PlayerPersistenceData>> TryGetPlayerPersistenceDataList(const Frame& frame) {
  std::vector<PlayerPersistenceData> players;
  // An upper bound: characters that lack one of the filter's other components are counted here but
  // not packed.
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
  // Callers therefore never receive an empty list.
  if (players.empty()) return std::nullopt;
  return players;
}

}  // namespace FramePersistenceExtensions
}  // namespace tandemere::sim
