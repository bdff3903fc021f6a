/*
 * Registers a game's components, globals and asset classes and looks them up again. `Claim` maps a
 * type key to an id, the index in registration order, while asset classes are found by linear
 * search. The constructor runs before any game type is added, so the framework's components hold
 * the lowest ids.
 */
#include "platform/lockstep/ecs/Schema.h"

#include <algorithm>

#include "platform/lockstep/assets/AssetDatabase.h"
#include "platform/lockstep/assets/AssetLoader.h"
#include "platform/lockstep/ecs/Transform3D.h"

namespace tandemere::lockstep {
namespace {

/// Enters `id` for `key`; false when the key has one already.
bool Claim(std::vector<int>& idsByKey, int key, size_t id) {
  // For key 5 and a size of 2, entries 2 to 5 become -1, meaning unregistered.
  if (static_cast<size_t>(key) >= idsByKey.size()) idsByKey.resize(key + 1, -1);
  if (idsByKey[key] >= 0) return false;
  idsByKey[key] = static_cast<int>(id);
  return true;
}

}  // namespace

Schema::Schema() {
  AddComponent<Transform3D>();
  AddComponent<MapEntity, NotAuthored>();
  AddComponent<ViewRef>();

  AddAsset<AssetObject>();
  AddAsset<EntityPrototype>();
  AddAsset<Map>();
  AddAsset<SimulationConfig>();
  AddAsset<View>();
}

void Schema::Add(int key, const ComponentType& type) {
  if (Claim(component_ids_, key, components_.size())) components_.push_back(type);
}

void Schema::Add(int key, GlobalType type) {
  if (!Claim(global_ids_, key, globals_.size())) return;
  constexpr size_t kAlignment = alignof(std::max_align_t);
  type.Offset = globals_size_;
  // Rounds up so that the next record starts aligned: at an alignment of 16, 20 bytes take 32.
  globals_size_ += (type.Size + kAlignment - 1) / kAlignment * kAlignment;
  globals_.push_back(type);
}

void Schema::Add(AssetClass type) {
  if (!FindAssetClass(type.Key)) asset_classes_.push_back(std::move(type));
}

int Schema::FindComponent(std::string_view name) const {
  const auto found = std::ranges::find(components_, name, &ComponentType::Name);
  return found == components_.end() ? -1 : static_cast<int>(found - components_.begin());
}

size_t Schema::GlobalOffset(int key) const {
  // A negative key becomes huge in the cast, so it fails the range check too.
  if (static_cast<size_t>(key) >= global_ids_.size() || global_ids_[key] < 0) {
    throw core::InvalidOperationError("The global record is not registered");
  }
  return globals_[global_ids_[key]].Offset;
}

const AssetClass* Schema::FindAssetClass(std::string_view name) const {
  const auto found = std::ranges::find(asset_classes_, name, &AssetClass::Name);
  return found == asset_classes_.end() ? nullptr : &*found;
}

const AssetClass* Schema::FindAssetClass(int key) const {
  const auto found = std::ranges::find(asset_classes_, key, &AssetClass::Key);
  // As in the lookup by name, the pointer goes into the vector, and adding a class may invalidate
  // it.
  return found == asset_classes_.end() ? nullptr : &*found;
}

}  // namespace tandemere::lockstep
