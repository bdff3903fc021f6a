#pragma once

#include <utility>

#include "simulation/model/PlayerJoin.h"
#include "simulation/model/System.h"
#include "simulation/model/components/PlayerComponents.h"

namespace tandemere::sim {

/// Leaves a disconnected player's character where it is, uncontrolled, for them to take over when they return.
class PlayerDisconnectedSystem final : public System, public ISignalOnPlayerDisconnected {
  void OnPlayerDisconnected(Frame& frame, PlayerRef player) override;
};

/// Announces each leave once. After one by choice or by a prune, the character plays its despawn and is removed.
class PlayerLeaveSystem final : public EntitySystem<Leave, PlayerInfo> {
  void Update(Frame& frame, EntityRef entity, Leave& leave, PlayerInfo& info) override;
};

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
