#pragma once

#include "platform/lockstep/ai/AIParam.h"
#include "simulation/model/System.h"

namespace tandemere::sim {

/// Follows each controller's join mode: queues it for a controlled entity, or takes a spectator's away.
class PlayerControlledEntitySystem final : public System,
                                           public ISignalOnPlayerControllerCreated,
                                           public ISignalOnPlayerControllerUpdated {
  /// Nothing raises it; a new controller arrives as an update.
  void OnPlayerControllerCreated(Frame& frame, EntityRef player_controller_entity, PlayerController player_controller,
                                 PlayerJoinMode player_join_mode) override;
  void OnPlayerControllerUpdated(Frame& frame, EntityRef player_controller_entity, PlayerController player_controller,
                                 PlayerJoinMode player_join_mode) override;
};

// When queued controllers get their entities is up to the state machine on the map's `PlayerControlledEntitySpawner`.

/// True while a controller waits in the agent's queue.
class HasPlayerControlledEntityToSpawnDecision final : public HFSMDecision {
 public:
  bool Decide(lockstep::Frame& frame, EntityRef entity, const AIContext& ai_context) const override;
};

/// Empties the agent's queue, giving each controller in it a controlled entity.
class SpawnPlayerControlledEntitiesAction final : public AIAction {
 public:
  AIParam<AssetRefEntityPrototype> PlayerControlledEntityPrototype;
  TD_RECORD(SpawnPlayerControlledEntitiesAction, PlayerControlledEntityPrototype)

  void Update(lockstep::Frame& frame, EntityRef entity, const AIContext& ai_context) const override;
};

}  // namespace tandemere::sim
