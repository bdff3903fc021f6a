/*
 * Turns authored data into the list of maps that can be joined, checks that list as a whole, and
 * gives a scene its grid. Each map's runtimeConfig goes through ReadRuntimeConfig, which also
 * derives the scene name from the map's simulation asset. MapSet::OnLoaded relies on that name to
 * find maps that clash.
 */
#include "client/Session/MapDefinition.h"

#include <set>

#include "platform/engine/scene/Scenes.h"
#include "platform/lockstep/assets/AssetDatabase.h"
#include "platform/runner/SimAssets.h"
#include "simulation/model/assets/EnvironmentExtraData.h"
#include "simulation/model/setup/Game.h"

namespace tandemere::client {
namespace {

void ReadRuntimeConfig(MapDefinition& definition, const Node& node, const FieldContext& context) {
  sim::RuntimeConfig& config = definition.RuntimeConfig;
  AuthoredRecord record({&node, 1}, context);
  ReadField(*record.Take("map", true), config.Map, context);
  ReadField(*record.Take("gameMode", true), config.GameMode, context);
  // A misspelt or surplus key fails the load instead of being ignored.
  record.RefuseUnknownFields();
  config.SimulationConfig.Id = lockstep::AssetGuid::FromPath(sim::kSimulationConfigPath);
  // Needs config.Map from above, and the engine's SimAssets already in place.
  definition.SceneName = Engine::Current().Get<runner::SimAssets>().Database().Get(config.Map).Scene;
}

}  // namespace

void MapDefinition::Describe(Fields<MapDefinition>& fields) {
  fields.Required("uuid", &MapDefinition::UUID);
  fields.Custom("runtimeConfig", ReadRuntimeConfig);
}

void MapSet::OnLoaded(const Node& json) {
  std::set<std::string> ids;
  std::set<std::pair<std::string, sim::GameMode>> uses;
  for (const MapDefinition& map : MapDefinitions) {
    const sim::GameMode mode = map.RuntimeConfig.GameMode;
    if (map.SceneName.empty()) json.Fail(Format("the map {0} has no scene", map.UUID));
    if (!ids.insert(map.UUID).second) json.Fail(Format("two maps have the id {0}", map.UUID));
    // One scene may serve several maps as long as their modes differ: a second entry for the same
    // scene in Standard fails here.
    if (!uses.emplace(map.SceneName, mode).second) json.Fail(Format("two maps are {0} in {1}", map.SceneName, mode));
  }
}

void MapGrid::Describe(Fields<MapGrid>& fields) {
  fields.Authored("environmentExtraDataAsset", &MapGrid::environment_extra_data_asset_);
  fields.Injected(&MapGrid::assets_);
}

void MapGrid::OnCreate() {
  const runner::MapData* map = Object().GetScene().FindComponent<runner::MapData>();
  // An asset set in the scene's own data wins over the map's.
  if (!IsValid() && map) environment_extra_data_asset_.Id = map->Settings().UserAsset.Id;
}

const sim::Grid& MapGrid::Grid() const { return assets_->Database().Get(environment_extra_data_asset_).Grid; }

}  // namespace tandemere::client
