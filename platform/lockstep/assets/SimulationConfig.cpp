/*
 * Translates layer names into indices and masks, and checks the configuration's limits once its
 * fields are loaded. Masks are built through the index lookup, so one unknown name makes the whole
 * call throw.
 */
#include "platform/lockstep/assets/SimulationConfig.h"

#include <algorithm>

#include "platform/core/Errors.h"
#include "platform/core/Format.h"
#include "platform/lockstep/assets/AssetDatabase.h"

namespace tandemere::lockstep {
namespace {

constexpr int kMaxEntityCapacity = 65536;

}  // namespace

// The search is linear and case-sensitive; if a name is listed twice, the first position wins.
int SimulationConfig::GetLayerIndex(std::string_view name) const {
  const auto found = std::ranges::find(Layers, name);
  if (found == Layers.end()) throw core::OutOfRangeError(core::Format("There is no layer \"{0}\"", name));
  return static_cast<int>(found - Layers.begin());
}

LayerMask SimulationConfig::GetLayerMask(std::initializer_list<std::string_view> names) const {
  LayerMask mask;
  for (const std::string_view name : names) mask = mask | LayerMask::Of(GetLayerIndex(name));
  return mask;
}

void SimulationConfig::Loaded(const AssetDatabase& assets) {
  ModularAsset::Loaded(assets);
  // Both ends are allowed: 1 and 65536 pass, 0 and 65537 fail the load.
  if (EntityCapacity < 1 || EntityCapacity > kMaxEntityCapacity) {
    throw core::ContentError(core::Format("EntityCapacity must be from 1 to {0}", kMaxEntityCapacity));
  }
  // This bound keeps each index from GetLayerIndex below kMaxLayers.
  if (Layers.size() > kMaxLayers) throw core::ContentError(core::Format("Layers has more than {0} names", kMaxLayers));
}

bool IsKnownLayer(const AssetDatabase& assets, std::string_view name) {
  return std::ranges::any_of(assets.All(), [name](const auto& asset) {
    const auto* config = dynamic_cast<const SimulationConfig*>(asset.get());
    return config && std::ranges::find(config->Layers, name) != config->Layers.end();
  });
}

}  // namespace tandemere::lockstep
