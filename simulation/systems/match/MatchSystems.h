#pragma once

#include <vector>

#include "platform/lockstep/assets/AssetObject.h"
#include "simulation/model/AssetRefs.h"
#include "simulation/model/System.h"
#include "simulation/model/components/MatchComponents.h"

// A match is a set of components on the match entity. It goes round warm-up, match and summary for as long as enough
// players stay. These run in the order of the phases, so the last tick of one is the first of the next, except after a
// summary.
namespace tandemere::sim {

/// Begins a match once there are enough players.
class CreateMatchSystem final : public EntitySystem<Without<MatchState>, MatchDataReference> {
  void Update(Frame& frame, EntityRef match, MatchDataReference& rules) override;
};

/// Ends the match when too few are left, but not while they are only away for a respawn.
class DestroyMatchSystem final : public EntitySystem<MatchDataReference, MatchState> {
  void Update(Frame& frame, EntityRef match, MatchDataReference& rules, MatchState&) override;
};

class IncrementMatchRoundSystem final : public System, public ISignalOnMatchStarted {
  void OnMatchStarted(Frame& frame, EntityRef match) override;
};

class MatchWarmupSystem final : public EntitySystem<Without<MatchTimeLeft, MatchSummaryTimeLeft>, MatchDataReference,
                                                    MatchState, MatchWarmupTimeLeft> {
  void Update(Frame& frame, EntityRef match, MatchDataReference& rules, MatchState& state,
              MatchWarmupTimeLeft& left) override;
};

class MatchSystem final : public EntitySystem<Without<MatchWarmupTimeLeft, MatchSummaryTimeLeft>, MatchDataReference,
                                              MatchState, MatchTimeLeft> {
  void Update(Frame& frame, EntityRef match, MatchDataReference& rules, MatchState& state,
              MatchTimeLeft& left) override;
};

class MatchSummarySystem final : public EntitySystem<Without<MatchWarmupTimeLeft, MatchTimeLeft>, MatchDataReference,
                                                     MatchState, MatchSummaryTimeLeft> {
  void Update(Frame& frame, EntityRef match, MatchDataReference& rules, MatchState& state,
              MatchSummaryTimeLeft& left) override;
};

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

/// Tag: one player is drawn as It when a round starts and passes it on by touch. When time is up, everyone else scores.
class TagGameSystem final : public System,
                            public ISignalOnMatchStarted,
                            public ISignalOnMatchEnded,
                            public ISignalOnMatchDestroyed,
                            public ISignalOnPlayerEntityDestroyed,
                            public ISignalOnCollision3D {
  void OnMatchStarted(Frame& frame, EntityRef) override;
  void OnMatchEnded(Frame& frame, EntityRef) override;
  void OnMatchDestroyed(Frame& frame, EntityRef) override;
  void OnPlayerEntityDestroyed(Frame& frame, EntityRef entity) override;
  void OnCollision3D(Frame& frame, const CollisionInfo3D& info) override;
};

/// What becoming It, and ceasing to be, does to a character.
class TagGameData final : public AssetObject {
 public:
  /// The seconds for which a new It can't tag, so that It isn't passed straight back.
  FP YouAreItCooldown = 1;
  /// Not played by an It who was drawn by lot.
  AssetRefActionState AddItActionState;
  AssetRefActionState RemoveItActionState;
  std::vector<AssetRefAtomicAction> AddItAtomicActions;
  std::vector<AssetRefAtomicAction> RemoveItAtomicActions;
  TD_RECORD(TagGameData, YouAreItCooldown, AddItActionState, RemoveItActionState, AddItAtomicActions,
            RemoveItAtomicActions)
};

}  // namespace tandemere::sim
