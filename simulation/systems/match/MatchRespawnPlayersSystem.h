#pragma once

#include "simulation/model/System.h"
#include "simulation/model/components/MatchComponents.h"

namespace tandemere::sim {

/// Towards the end of each warm-up, takes everyone out of the space and puts them back, spread over the entry points.
/// It switches itself off for good in a match whose rules don't ask for that.
class MatchRespawnPlayersSystem final : public EntitySystem<MatchDataReference, MatchWarmupTimeLeft>,
                                        public ISignalOnComponentAdded<MatchWarmupTimeLeft>,
                                        public ISignalOnComponentRemoved<MatchWarmupTimeLeft>,
                                        public ISignalOnPlayerDisconnected {
  void Update(Frame& frame, EntityRef, MatchDataReference& rules, MatchWarmupTimeLeft& left) override;
  void OnAdded(Frame& frame, EntityRef match, MatchWarmupTimeLeft&) override;
  void OnRemoved(Frame& frame, EntityRef, MatchWarmupTimeLeft&) override;
  void OnPlayerDisconnected(Frame& frame, PlayerRef player) override;
};

}  // namespace tandemere::sim
