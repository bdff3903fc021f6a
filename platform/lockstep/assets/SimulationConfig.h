#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/lockstep/assets/AssetDatabase.h"
#include "platform/lockstep/ecs/LayerMask.h"
#include "platform/lockstep/ecs/Record.h"

namespace tandemere::lockstep {

/// The settings that every device of a session shares. Its modules hold such things as the physics settings.
class SimulationConfig final : public ModularAsset {
 public:
  /// How many entities a frame can hold at once. Room that is never used costs only address space.
  int EntityCapacity = 4096;
  /// The names of the layers; a layer's number is its position here.
  std::vector<std::string> Layers = {"Default"};
  TD_RECORD(SimulationConfig, EntityCapacity, Layers, Modules)

  /// Both throw for a name that isn't listed.
  int GetLayerIndex(std::string_view name) const;
  LayerMask GetLayerMask(std::initializer_list<std::string_view> names) const;

  void Loaded(const AssetDatabase& assets) override;
};

/// For checking content at load. A session chooses its map and its configuration apart, so any configuration's layers
/// will do.
bool IsKnownLayer(const AssetDatabase& assets, std::string_view name);

}  // namespace tandemere::lockstep
