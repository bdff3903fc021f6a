#include "platform/lockstep/assets/AssetDatabase.h"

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
  const auto found = by_guid_.find(guid.Value);
  return found == by_guid_.end() ? nullptr : found->second;
}

}  // namespace tandemere::lockstep
