/*
 * Tells whether at least one simulation configuration in the database lists a layer name, by
 * scanning the assets and stopping at the first match.
 */
#include "platform/lockstep/assets/KnownLayers.h"

#include <algorithm>

#include "platform/lockstep/assets/AssetDatabase.h"
#include "platform/lockstep/assets/SimulationConfig.h"

namespace tandemere::lockstep {

bool IsKnownLayer(const AssetDatabase& assets, std::string_view name) {
  return std::ranges::any_of(assets.All(), [name](const auto& asset) {
    const auto* config = dynamic_cast<const SimulationConfig*>(asset.get());
    return config && std::ranges::find(config->Layers, name) != config->Layers.end();
  });
}

}  // namespace tandemere::lockstep
