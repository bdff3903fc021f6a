/*
 * Turns authored JSON into a table of assets found by the hash of their path. A constructor
 * registers the game's types in the schema, then hands the files to AssetLoader, which fills the
 * asset list and, through Index, an open-addressed table of guids. From then on LookUp probes that
 * table, and the typed finders in the header build on it. The Loaded overrides here run at the end
 * of loading, when references to other assets can be resolved, and throw on content that breaks a
 * class's own rules.
 */
#include "platform/lockstep/assets/AssetDatabase.h"

#include <fmt/core.h>
#include <xxhash.h>

#include <algorithm>
#include <utility>

#include "platform/core/Errors.h"
#include "platform/core/Files.h"
#include "platform/core/Format.h"
#include "platform/lockstep/ecs/GameDefinition.h"
#include "platform/lockstep/ecs/Log.h"
#include "platform/lockstep/ecs/Schema.h"

namespace tandemere::lockstep {

AssetGuid AssetGuid::FromPath(std::string_view path) {
  // An empty path gives the default guid, not the hash of zero bytes.
  if (path.empty()) return {};
  // The top bit is reserved for assets made at run time.
  return {static_cast<int64_t>(XXH64(path.data(), path.size(), 0) >> 1)};
}

std::string AssetGuid::ToString() const { return fmt::format("[{:016X}]", static_cast<uint64_t>(Value)); }

AssetDatabase::AssetDatabase(const GameDefinition& game, std::span<const AssetFile> files)
    : game_(game), schema_(std::make_unique<lockstep::Schema>()) {
  // The loader asks the schema for classes and components, so the types must be registered before
  // it runs. The game is held by reference and must outlive the database.
  game.RegisterTypes(*schema_);
  AssetLoader(*this).LoadAll(files);
}

AssetDatabase::AssetDatabase(const GameDefinition& game, const std::string& folder)
    : AssetDatabase(game, ReadFolder(folder)) {}

// Defined here because Schema is only forward-declared in the header, and unique_ptr needs the
// complete type to delete it.
AssetDatabase::~AssetDatabase() = default;

std::vector<AssetFile> AssetDatabase::ReadFolder(const std::string& folder) {
  constexpr std::string_view kExtension = ".json";
  std::vector<AssetFile> files;
  for (const std::string& name : core::ListFiles(folder)) {
    if (!name.ends_with(kExtension)) continue;
    files.push_back({name.substr(0, name.size() - kExtension.size()), core::Node::Load(core::JoinPath(folder, name))});
  }
  return files;
}

// Linear probing: with 64 slots the mask is 63, so guid 130 starts at slot 2 and moves on by one,
// wrapping from 63 to 0. An empty slot ends the search with its null asset, and there is one to
// reach because the table is at most half full.
const AssetObject* AssetDatabase::LookUp(AssetGuid guid) const {
  const size_t mask = by_guid_.size() - 1;
  for (size_t at = static_cast<uint64_t>(guid.Value) & mask;; at = (at + 1) & mask) {
    const Slot& slot = by_guid_[at];
    if (!slot.Asset || slot.Guid == guid.Value) return slot.Asset;
  }
}

bool AssetDatabase::Index(AssetGuid guid, const AssetObject* asset) {
  if (LookUp(guid)) return false;
  // With 64 slots the 32nd asset still fits (2 * 32 = 64), and the 33rd doubles the table to 128.
  if (2 * (indexed_ + 1) > by_guid_.size()) {
    std::vector<Slot> old = std::exchange(by_guid_, std::vector<Slot>(2 * by_guid_.size()));
    // The nested calls count the old entries again. They can't grow the table a second time, as
    // the old entries fill at most a quarter of it.
    indexed_ = 0;
    for (const Slot& slot : old) {
      if (slot.Asset) Index(AssetGuid{slot.Guid}, slot.Asset);
    }
  }
  // The size may have changed above, so a mask from before the growth would give the wrong slot.
  const size_t mask = by_guid_.size() - 1;
  size_t at = static_cast<uint64_t>(guid.Value) & mask;
  while (by_guid_[at].Asset) at = (at + 1) & mask;
  by_guid_[at] = {guid.Value, asset};
  ++indexed_;
  return true;
}

int Map::FindEntityId(std::string_view path) const {
  const auto found = std::ranges::find(Entities, AssetRef<EntityPrototype>::FromPath(path));
  // The first entry gives 1, which leaves 0 free to mean that there is none.
  return found == Entities.end() ? 0 : static_cast<int>(found - Entities.begin()) + 1;
}

void Map::Loaded(const AssetDatabase& assets) {
  ModularAsset::Loaded(assets);
  // A JSON null isn't recorded as a reference, so the loader's check of references passes over it
  // and it has to be caught here.
  if (!std::ranges::all_of(Entities, &AssetRef<EntityPrototype>::IsValid)) {
    throw core::ContentError("Entities has a null entry");
  }
}

namespace {

constexpr int kMaxEntityCapacity = 65536;

}  // namespace

int SimulationConfig::GetLayerIndex(std::string_view name) const {
  // If a name is listed twice, the first position counts.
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
  if (EntityCapacity < 1 || EntityCapacity > kMaxEntityCapacity) {
    throw core::ContentError(core::Format("EntityCapacity must be from 1 to {0}", kMaxEntityCapacity));
  }
  if (Layers.size() > kMaxLayers) throw core::ContentError(core::Format("Layers has more than {0} names", kMaxLayers));
}

bool IsKnownLayer(const AssetDatabase& assets, std::string_view name) {
  // Walks the whole asset list on each call, which suits loading but not a tick.
  return std::ranges::any_of(assets.All(), [name](const auto& asset) {
    const auto* config = dynamic_cast<const SimulationConfig*>(asset.get());
    return config && std::ranges::find(config->Layers, name) != config->Layers.end();
  });
}

}  // namespace tandemere::lockstep

namespace tandemere::lockstep::detail {

void LogFailedLookup(const AssetObject* found, AssetGuid guid, const std::type_info& expected) {
  // A guid that isn't valid stands for no asset, so nothing is logged. The overload for paths logs
  // in either case.
  if (guid.IsValid()) LogFailedLookup(found, guid.ToString(), expected);
}

void LogFailedLookup(const AssetObject* found, std::string_view path, const std::type_info& expected) {
  if (found) {
    Log::Error("Asset {} should be of class {} but is of class {}", path, core::TypeName(expected),
               core::TypeName(typeid(*found)));
  } else {
    Log::Error("Asset {} of class {} was not found", path, core::TypeName(expected));
  }
}

void ThrowMissingAsset(const std::type_info& expected) {
  throw core::InvalidOperationError("A required asset of class " + core::TypeName(expected) + " is missing");
}

}  // namespace tandemere::lockstep::detail
