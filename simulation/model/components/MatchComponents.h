#pragma once

#include "platform/lockstep/ecs/Frame.h"
#include "simulation/model/AssetRefs.h"
#include "simulation/model/PlayerSpawnData.h"

namespace tandemere::sim {

/// The phase of a match.
enum class MatchStateType : int32_t { Warmup, Match, Summary };
TD_ENUM_NAMES(MatchStateType, Warmup, Match, Summary)

/// How far a warm-up's respawn has come.
enum class MatchRespawnState : int32_t { None, Despawning, Spawning, Complete };
TD_ENUM_NAMES(MatchRespawnState, None, Despawning, Spawning, Complete)

/// Marks the match entity, which also holds the match's state, round and timer, and names its rules.
struct MatchDataReference {
  static constexpr bool kSingleton = true;

  AssetRefMatchData Value;
  TD_RECORD(MatchDataReference, Value)

  AssetGuid AssetGUID() const { return Value.Id; }
};

/// Present exactly while a match exists.
struct MatchState {
  static constexpr bool kSingleton = true;

  MatchStateType Value{};
  TD_RECORD(MatchState, Value)
};

/// The match's round; the first is 1.
struct MatchRound {
  static constexpr bool kSingleton = true;

  int32_t Value = 0;
  TD_RECORD(MatchRound, Value)
};

/// Present during the warm-up: its seconds left.
struct MatchWarmupTimeLeft {
  static constexpr bool kSingleton = true;

  FP Value;
  TD_RECORD(MatchWarmupTimeLeft, Value)
};

/// Present while the match runs: its seconds left.
struct MatchTimeLeft {
  static constexpr bool kSingleton = true;

  FP Value;
  TD_RECORD(MatchTimeLeft, Value)
};

/// Present during the summary: its seconds left.
struct MatchSummaryTimeLeft {
  static constexpr bool kSingleton = true;

  FP Value;
  TD_RECORD(MatchSummaryTimeLeft, Value)
};

/// The players who are taken out and put back towards the end of a warm-up.
struct MatchRespawnPlayers {
  static constexpr bool kSingleton = true;

  MatchRespawnState State{};
  FrameHeapRef<FrameHashSet<PlayerSpawnData>> PlayerRespawnHashSet;
  TD_RECORD(MatchRespawnPlayers, State, PlayerRespawnHashSet)

  void OnAdded(lockstep::Frame& frame, EntityRef) { frame.Allocate(PlayerRespawnHashSet); }
  void OnRemoved(lockstep::Frame& frame, EntityRef) { frame.Free(PlayerRespawnHashSet); }
};

/// Marks a map entity as a spawn point of the match.
struct MatchSpawnPoint : Tag {
  TD_RECORD(MatchSpawnPoint)
};

/// A participant of the match.
struct MatchPlayer {
  /// False once eliminated.
  Bool32 Playing;
  TD_RECORD(MatchPlayer, Playing)
};

/// A player's points.
struct Score {
  int32_t Value = 0;
  TD_RECORD(Score, Value)
};

/// Names the tag game's rules.
struct TagGameDataReference {
  static constexpr bool kSingleton = true;

  AssetRefTagGameData Value;
  TD_RECORD(TagGameDataReference, Value)

  AssetGuid AssetGUID() const { return Value.Id; }
};

/// The player who is It.
struct TagGameIt : Tag {
  TD_RECORD(TagGameIt)
};

}  // namespace tandemere::sim
