#include "client/Space/LocalUserSpawning/LocalDebugRunners.h"

#include "client/Avatars/TD2/Client/ClientSystem.h"
#include "client/Avatars/TD2/Client/ClientSystemExtensions.h"
#include "client/Avatars/Tuvlets/AvatarGenerator.h"
#include "client/Avatars/UserCache/UserCache.h"
#include "client/Session/JoinRecipients.h"
#include "client/Session/MapDefinition.h"
#include "client/Session/MatchSystem.h"
#include "client/Session/SimSessionManager.h"
#include "platform/runner/SimAssets.h"
#include "platform/runner/SimRunner.h"
#include "simulation/model/setup/Game.h"

namespace tandemere::client {
namespace {

#ifdef TD_START_OFFLINE
constexpr bool kStartsOffline = true;
#else
constexpr bool kStartsOffline = false;
#endif

}  // namespace

void LocalDebugRunner::Describe(Fields<LocalDebugRunner>& fields) {
  fields.Injected(&LocalDebugRunner::maps_);
  fields.Injected(&LocalDebugRunner::session_);
}

void LocalDebugRunner::OnStart() {
  if (!kStartsOffline || runner::SimRunner::Default()) return;
  session_->OfflineMode = true;
  StartOffline(Guid::New().ToString());
}

void LocalDebugRunner::StartGame(std::string runner_id, sim::GameMode game_mode) const {
  const auto* map_data = Object().GetScene().FindComponent<runner::MapData>();
  if (!map_data) throw InvalidOperationError("No MapData object found, can't debug start scene");
  sim::RuntimeConfig config;
  config.Map = map_data->Asset;
  config.SimulationConfig.Id = lockstep::AssetGuid::FromPath(sim::kSimulationConfigPath);
  config.GameMode = game_mode;
  for (const MapDefinition* map : maps_) {
    if (map->RuntimeConfig.Map == config.Map && map->RuntimeConfig.GameMode == game_mode) config = map->RuntimeConfig;
  }
  runner::SimRunner::StartGame(std::move(runner_id), {.Config = config,
                                                      .PlayerCount = 1,
                                                      .LocalPlayerCount = 1,
                                                      .Recording = recording_flags_,
                                                      .InstantReplay = instant_replay_config_});
}

void _SimRunnerLocalDebugKestry::Describe(Fields<_SimRunnerLocalDebugKestry>& fields) {
  fields.Inherit<LocalDebugRunner>();
  fields.Authored("recordingFlags", &_SimRunnerLocalDebugKestry::recording_flags_);
  fields.Authored("instantReplayConfig", &_SimRunnerLocalDebugKestry::instant_replay_config_);
  fields.Authored("gameMode", &_SimRunnerLocalDebugKestry::game_mode_);
  fields.Injected(&_SimRunnerLocalDebugKestry::client_system_);
}

void _SimRunnerLocalDebugKestry::StartOffline(const std::string& account_id) {
  if (client_system_->TrySetAccountID(account_id) && ClientSystemExtensions::TrySetRandomDisplayName(*client_system_)) {
    StartGame("LOCAL DEBUG", game_mode_);
  }
}

void SimRunnerLocalDebugKestry::Describe(Fields<SimRunnerLocalDebugKestry>& fields) {
  fields.Inherit<LocalDebugRunner>();
  fields.Authored("RecordingFlags", &SimRunnerLocalDebugKestry::recording_flags_);
  fields.Authored("InstantReplayConfig", &SimRunnerLocalDebugKestry::instant_replay_config_);
  fields.Injected(&SimRunnerLocalDebugKestry::local_account_);
  fields.Injected(&SimRunnerLocalDebugKestry::user_cache_);
  fields.Injected(&SimRunnerLocalDebugKestry::avatar_generator_);
}

void SimRunnerLocalDebugKestry::StartOffline(const std::string& account_id) {
  local_account_->SetAccountID(account_id);
  user_cache_->UpdateUserAvatar(account_id, avatar_generator_->GetRandomAvatar());
  user_cache_->UpdateUserDisplayName(account_id, "Azerty");
  const auto* match_installer = Object().GetScene().FindComponent<MatchSystemInstaller>();
  StartGame("LOCALDEBUG", match_installer ? match_installer->PlayOfflineGameMode : sim::GameMode::Standard);
}

}  // namespace tandemere::client
