/*
 * Builds the simulation's asset database at the first request, and at the first client asset
 * lookup an index from simulation guid to content path. Indexing reads guids through
 * ReadAssetGuid, which checks them against that database, so the game must be set before either.
 */
#include "platform/runner/SimAssets.h"

#include "platform/core/Files.h"
#include "platform/core/Format.h"

namespace tandemere::runner {
namespace {

const lockstep::AssetDatabase& CurrentDatabase() { return engine::Engine::Current().Get<SimAssets>().Database(); }

}  // namespace

lockstep::AssetGuid ReadAssetGuid(const core::Node& node) {
  if (node.IsNull()) return {};
  const auto guid = lockstep::AssetGuid::FromPath(node.AsText());
  if (!CurrentDatabase().LookUp(guid)) node.Fail(core::Format("there is no simulation asset \"{0}\"", node.AsText()));
  return guid;
}

const lockstep::AssetObject* ClientAsset::SimulationAsset() const { return CurrentDatabase().LookUp(Guid()); }

const lockstep::AssetDatabase& SimAssets::Database() {
  if (!database_) {
    database_ =
        std::make_unique<lockstep::AssetDatabase>(core::Require(game_, "game"), content_.FullPath("simulation"));
  }
  return *database_;
}

std::shared_ptr<ClientAsset> SimAssets::Load(lockstep::AssetGuid guid) {
  if (!client_asset_paths_) IndexClientAssets();
  const auto path = client_asset_paths_->find(guid.Value);
  return path == client_asset_paths_->end() ? nullptr : content_.Load<ClientAsset>(path->second);
}

void SimAssets::IndexClientAssets() {
  const std::string folder = "client-assets/";
  std::unordered_map<int64_t, std::string> paths;
  for (const std::string& file : core::ListFiles(content_.FullPath(folder))) {
    for (const core::Node& asset : content_.Json(folder + file).Members()) {
      // For member Carp of icons.json the value is "client-assets/icons.json#Carp". An existing
      // entry stays as it is and makes `added` false.
      const bool added =
          paths.emplace(ReadAssetGuid(asset["simulationAsset"]).Value, folder + file + '#' + asset.Key()).second;
      if (!added) asset.Fail("that simulation asset already has a client asset");
    }
  }
  // Set only once all files are read, so an exception on the way leaves no partial index and the
  // next Load starts over.
  client_asset_paths_ = std::move(paths);
}

}  // namespace tandemere::runner
