#pragma once

#include "simulation/model/System.h"
#include "simulation/model/components/MatchComponents.h"
#include "simulation/model/events/MatchEvents.h"

namespace tandemere::sim {

/// Gives each new character a score of 0. One that respawns brings its own.
class SetupScoreSystem final : public EntitySystem<Without<Score>, PlayerInfo> {
  void Update(Frame& frame, EntityRef character, PlayerInfo& info) override {
    frame.Add<Score>(character);
    frame.Events.ScoreAdded(info);
  }
};

/// Scores last as long as their match.
class ResetScoreSystem final : public System, public ISignalOnMatchDestroyed {
  void OnMatchDestroyed(Frame& frame, EntityRef) override {
    for (const auto [character, score] : frame.Filter<Score>()) score.Value = 0;
  }
};

}  // namespace tandemere::sim
