#include "client/Session/MapDefinition.h"

#include <set>

#include "client/Session/SimRunnerExtensions.h"
#include "client/Session/SimSessionManager.h"
#include "platform/engine/scene/Scenes.h"
#include "platform/lockstep/assets/AssetDatabase.h"
#include "platform/runner/Conversions.h"
#include "platform/runner/SimAssets.h"
#include "simulation/model/Frame.h"
#include "simulation/model/assets/EnvironmentExtraData.h"
#include "simulation/model/commands/GeneralCommands.h"
#include "simulation/model/components/MatchComponents.h"
#include "simulation/model/helpers/FrameExtensions.h"
#include "simulation/model/setup/Game.h"

namespace tandemere::client {
namespace {

void ReadRuntimeConfig(MapDefinition& definition, const Node& node, const FieldContext& context) {
  sim::RuntimeConfig& config = definition.RuntimeConfig;
  AuthoredRecord record({&node, 1}, context);
  ReadField(*record.Take("map", true), config.Map, context);
  ReadField(*record.Take("gameMode", true), config.GameMode, context);
  record.RefuseUnknownFields();
  config.SimulationConfig.Id = lockstep::AssetGuid::FromPath(sim::kSimulationConfigPath);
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
    if (!uses.emplace(map.SceneName, mode).second) json.Fail(Format("two maps are {0} in {1}", map.SceneName, mode));
  }
}

void MapGrid::Describe(Fields<MapGrid>& fields) {
  fields.Authored("environmentExtraDataAsset", &MapGrid::environment_extra_data_asset_);
  fields.Injected(&MapGrid::assets_);
}

void MapGrid::OnCreate() {
  const runner::MapData* map = Object().GetScene().FindComponent<runner::MapData>();
  if (!IsValid() && map) environment_extra_data_asset_.Id = map->Settings().UserAsset.Id;
}

const sim::Grid& MapGrid::Grid() const { return assets_->Database().Get(environment_extra_data_asset_).Grid; }

void MatchSystemData::Describe(Fields<MatchSystemData>& fields) {
  fields.Required("gameMode", &MatchSystemData::game_mode_);
  fields.Required("matchEntityPrototype", &MatchSystemData::match_entity_prototype_);
}

void MatchSystemData::CreateMatchEntity(lockstep::SimGame& game) const {
  sim::CreateEntityCmd command;
  command.EntityPrototype = match_entity_prototype_;
  game.SendCommand(command);
}

void MatchSystem::OnFrame() {
  const std::optional<GameFrame> verified = SimRunnerExtensions::TryGetSimDefaultGameWithVerifiedFrame();
  if (!verified) return;
  if (!verified->Frame.TryGetSingleton<sim::MatchDataReference>()) {
    const std::optional<lockstep::PlayerRef> first = sim::FrameExtensions::TryGetFirstValidPlayer(verified->Frame);
    if (!first || !verified->Game.PlayerIsLocal(*first)) return;
    Data->CreateMatchEntity(verified->Game);
  }
  SetEnabled(false);
}

void MatchSystemInstaller::Describe(Fields<MatchSystemInstaller>& fields) {
  fields.Authored("playOfflineGameMode", &MatchSystemInstaller::PlayOfflineGameMode);
  fields.Authored("matchSystemDataAssets", &MatchSystemInstaller::match_system_data_assets_);
}

void MatchSystemInstaller::InstallBindings(Container& container) {
  const SimSessionManager* session = container.TryResolve<SimSessionManager>();
  const MapDefinition* map = session ? session->CurrentMapDefinition : nullptr;
  const sim::GameMode mode = map ? map->RuntimeConfig.GameMode : PlayOfflineGameMode;
  const auto data =
      std::ranges::find_if(match_system_data_assets_, [mode](const auto& it) { return it->IsGameModeSelected(mode); });
  if (data == match_system_data_assets_.end()) return;
  container.Bind<MatchSystem>().Eager().OnInstantiated([data = *data](MatchSystem& system) { system.Data = data; });
}

}  // namespace tandemere::client
