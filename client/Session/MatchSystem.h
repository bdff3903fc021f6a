#pragma once

#include <memory>
#include <vector>

#include "client/Prelude.h"
#include "platform/engine/scene/Installer.h"
#include "simulation/model/setup/Game.h"

namespace tandemere::lockstep {
class EntityPrototype;
class SimGame;
}  // namespace tandemere::lockstep

namespace tandemere::client {

/// Which entity runs the matches of one game mode.
class MatchSystemData final : public DataAsset {
 public:
  static void Describe(Fields<MatchSystemData>& fields);

  bool IsGameModeSelected(sim::GameMode game_mode) const { return game_mode == game_mode_; }
  void CreateMatchEntity(lockstep::SimGame& game) const;

 private:
  sim::GameMode game_mode_ = sim::GameMode::Standard;
  lockstep::AssetRef<lockstep::EntityPrototype> match_entity_prototype_;
};

/// Sees to it that the game has its match entity: the first player's client asks for it, once.
class MatchSystem final : public Component {
 public:
  std::shared_ptr<MatchSystemData> Data;

 private:
  void OnFrame() override;
};

/// Gives a map's scene a MatchSystem, if it lists data for the game mode that is being played.
class MatchSystemInstaller final : public Installer {
 public:
  static void Describe(Fields<MatchSystemInstaller>& fields);

  /// Counts when the scene was not opened by a join.
  sim::GameMode PlayOfflineGameMode = sim::GameMode::Standard;

 private:
  void InstallBindings(Container& container) override;

  std::vector<std::shared_ptr<MatchSystemData>> match_system_data_assets_;
};

}  // namespace tandemere::client
