#pragma once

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

}  // namespace tandemere::sim
