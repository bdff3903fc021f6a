#pragma once

#include <utility>

#include "simulation/model/PlayerSpawnData.h"
#include "simulation/model/System.h"

namespace tandemere::sim {

/// Answers a player's record: the slot takes over its account's character where that stands, or one is requested.
class PlayerDataSetSystem final : public System, public ISignalOnPlayerDataSet {
 public:
  /// Someone who is in a party arrives in it.
  static std::pair<PlayerSpawnStrategy, CustomPlayerComponents> GetPlayerSpawnStrategyAndCustomComponents(
      const RuntimePlayer& record);

 private:
  void OnPlayerDataSet(Frame& frame, PlayerRef player) override;
};

}  // namespace tandemere::sim
