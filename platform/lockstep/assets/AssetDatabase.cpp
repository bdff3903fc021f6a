#include "platform/lockstep/assets/AssetDatabase.h"

#include <utility>

#include "platform/core/Files.h"
#include "platform/lockstep/ecs/GameDefinition.h"
#include "platform/lockstep/ecs/Schema.h"

namespace tandemere::lockstep {

AssetDatabase::AssetDatabase(const GameDefinition& game, std::span<const AssetFile> files)
    : game_(game), schema_(std::make_unique<lockstep::Schema>()) {
  game.RegisterTypes(*schema_);
  AssetLoader(*this).LoadAll(files);
}

AssetDatabase::AssetDatabase(const GameDefinition& game, const std::string& folder)
    : AssetDatabase(game, ReadFolder(folder)) {}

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

const AssetObject* AssetDatabase::LookUp(AssetGuid guid) const {
  const size_t mask = by_guid_.size() - 1;
  for (size_t at = static_cast<uint64_t>(guid.Value) & mask;; at = (at + 1) & mask) {
    const Slot& slot = by_guid_[at];
    if (!slot.Asset || slot.Guid == guid.Value) return slot.Asset;
  }
}

bool AssetDatabase::Index(AssetGuid guid, const AssetObject* asset) {
  if (LookUp(guid)) return false;
  if (2 * (indexed_ + 1) > by_guid_.size()) {
    std::vector<Slot> old = std::exchange(by_guid_, std::vector<Slot>(2 * by_guid_.size()));
    indexed_ = 0;
    for (const Slot& slot : old) {
      if (slot.Asset) Index(AssetGuid{slot.Guid}, slot.Asset);
    }
  }
  const size_t mask = by_guid_.size() - 1;
  size_t at = static_cast<uint64_t>(guid.Value) & mask;
  while (by_guid_[at].Asset) at = (at + 1) & mask;
  by_guid_[at] = {guid.Value, asset};
  ++indexed_;
  return true;
}

}  // namespace tandemere::lockstep
