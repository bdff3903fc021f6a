#pragma once

#include <string>
#include <vector>

#include "client/Prelude.h"
#include "platform/runner/SimRunner.h"
#include "simulation/model/setup/Game.h"

namespace tandemere::client {

class AvatarGenerator;
class ClientSystem;
class ILocalAccount;
class SimSessionManager;
class UserCache;
struct MapDefinition;

/// Base of the components that play their own map scene alone, without host or service, when that was opened by
/// something other than a join. They do nothing in builds without TD_START_OFFLINE.
class LocalDebugRunner : public Component {
 public:
  static void Describe(Fields<LocalDebugRunner>& fields);

 protected:
  /// Makes up the local user under that account, and calls StartGame.
  virtual void StartOffline(const std::string& account_id) = 0;
  /// Throws when the scene has no MapData.
  void StartGame(std::string runner_id, sim::GameMode game_mode) const;

  /// Asked of the game; it records nothing yet.
  runner::RecordingFlags recording_flags_ = runner::RecordingFlags::All;
  runner::InstantReplaySettings instant_replay_config_;

 private:
  void OnStart() override;

  std::vector<MapDefinition*> maps_;
  SimSessionManager* session_ = nullptr;
};

/// For the player-controller maps.
class _SimRunnerLocalDebugKestry final : public LocalDebugRunner {
 public:
  static void Describe(Fields<_SimRunnerLocalDebugKestry>& fields);

 private:
  void StartOffline(const std::string& account_id) override;

  sim::GameMode game_mode_ = sim::GameMode::TD2;
  ClientSystem* client_system_ = nullptr;
};

/// For the maps with one character for each player. The scene's MatchSystemInstaller gives the game mode.
class SimRunnerLocalDebugKestry final : public LocalDebugRunner {
 public:
  static void Describe(Fields<SimRunnerLocalDebugKestry>& fields);

 private:
  void StartOffline(const std::string& account_id) override;

  ILocalAccount* local_account_ = nullptr;
  UserCache* user_cache_ = nullptr;
  AvatarGenerator* avatar_generator_ = nullptr;
};

}  // namespace tandemere::client
