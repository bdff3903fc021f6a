#pragma once

#include <cstdint>
#include <span>

#include "client/Avatars/Tuvlets/AvatarDefinition.h"
#include "platform/di/Container.h"

namespace tandemere::sim {
struct AvatarMods;
}

namespace tandemere::client {

class TuvletAssetLibrary;

/// Reads the simulation's avatar mods. There is one value for each of the library's categories, in its order: 0 leaves
/// the category alone, n puts on its n-th model, and a negative value takes its part off.
class AvatarUtility {
 public:
  static void Describe(di::Dependencies<AvatarUtility>& fields);

  AvatarDefinition FromAvatarModsStruct(const sim::AvatarMods& mods) const;
  /// Throws when there are fewer values than categories.
  sim::AvatarMods ModsFromArray(std::span<const int16_t> values) const;

 private:
  size_t ModCount() const;

  TuvletAssetLibrary* tuvlet_asset_library_ = nullptr;
};

}  // namespace tandemere::client
