/*
 * Looks up map entity ids by prototype path, and fails the load of a map that has an unset entity
 * reference.
 */
#include "platform/lockstep/assets/Map.h"

#include <algorithm>

#include "platform/core/Errors.h"

namespace tandemere::lockstep {

int Map::FindEntityId(std::string_view path) const {
  const auto found = std::ranges::find(Entities, AssetRef<EntityPrototype>::FromPath(path));
  // Index 0 becomes id 1, which keeps 0 free for not found.
  return found == Entities.end() ? 0 : static_cast<int>(found - Entities.begin()) + 1;
}

void Map::Loaded(const AssetDatabase& assets) {
  ModularAsset::Loaded(assets);
  if (!std::ranges::all_of(Entities, &AssetRef<EntityPrototype>::IsValid)) {
    throw core::ContentError("Entities has a null entry");
  }
}

}  // namespace tandemere::lockstep
