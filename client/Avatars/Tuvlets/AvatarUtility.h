#pragma once

#include <algorithm>
#include <cstdint>
#include <span>

#include "client/Avatars/Tuvlets/AvatarDefinition.h"
#include "client/Avatars/Tuvlets/TuvletAssetLibrary.h"
#include "client/Shell/Logging/Log.h"
#include "platform/di/Container.h"
#include "simulation/model/assets/ActionState.h"

namespace tandemere::client {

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

inline void AvatarUtility::Describe(Dependencies<AvatarUtility>& fields) {
  fields.Injected(&AvatarUtility::tuvlet_asset_library_);
}

inline AvatarDefinition AvatarUtility::FromAvatarModsStruct(const sim::AvatarMods& mods) const {
  AvatarDefinition definition;
  for (size_t i = 0; i < ModCount(); ++i) {
    const auto& [category, set] = tuvlet_asset_library_->ComponentTypeDefinitions[i];
    const int value = mods.Components[i];
    if (value < 0) {
      definition.SetModel(category, "");
    } else if (value > std::ssize(set->Models())) {
      TD_LOG_FORCE(LogType::Warning, "Model index {0} is invalid for component type '{1}'", value - 1, category);
    } else if (value > 0) {
      definition.SetModel(category, set->Models()[static_cast<size_t>(value - 1)].ModelID);
    }
  }
  return definition;
}

inline sim::AvatarMods AvatarUtility::ModsFromArray(std::span<const int16_t> values) const {
  if (values.size() < ModCount()) throw OutOfRangeError("There are fewer avatar mods than part categories.");
  sim::AvatarMods mods;
  std::ranges::copy(values.first(ModCount()), mods.Components.begin());
  return mods;
}

inline size_t AvatarUtility::ModCount() const {
  return std::min(tuvlet_asset_library_->ComponentTypeDefinitions.size(), sim::AvatarMods().Components.size());
}

}  // namespace tandemere::client
