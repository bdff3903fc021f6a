#pragma once

#include "platform/lockstep/ecs/Frame.h"
#include "simulation/model/AssetRefs.h"
#include "simulation/model/FrameEvents.h"
#include "simulation/model/PlayerJoin.h"
#include "simulation/model/components/PlayerComponents.h"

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

/// When a match exists, and how long its phases last.
class MatchData final : public AssetObject {
 public:
  /// Characters, whether or not their players are connected.
  int32_t MinAmountOfPlayers = 3;
  bool IsRoundBased = true;
  /// Otherwise the match stays in its match phase, without timers.
  bool IsTimeBased = true;
  FP TotalMatchSummaryTimeInSeconds = 5;
  FP TotalMatchTimeInSeconds = 180;
  FP TotalWarmupTimeInSeconds = 10;
  /// With this much of the warm-up left everyone is taken out, and with this much put back.
  FP DespawnAtWarmupTimeInSeconds = 2;
  FP SpawnAtWarmupTimeInSeconds = 1;
  bool RespawnPlayersAtWarmup = true;
  TD_RECORD(MatchData, MinAmountOfPlayers, IsRoundBased, IsTimeBased, TotalMatchSummaryTimeInSeconds,
            TotalMatchTimeInSeconds, TotalWarmupTimeInSeconds, DespawnAtWarmupTimeInSeconds, SpawnAtWarmupTimeInSeconds,
            RespawnPlayersAtWarmup)

  MatchWarmupTimeLeft CreateMatchWarmupTimeLeftComponent() const { return {TotalWarmupTimeInSeconds}; }
  MatchTimeLeft CreateMatchTimeLeftComponent() const { return {TotalMatchTimeInSeconds}; }
  MatchSummaryTimeLeft CreateMatchSummaryTimeLeftComponent() const { return {TotalMatchSummaryTimeInSeconds}; }
};

/// A player is out of the hexagon round; `player` is their character.
struct EventOnHexagonGamePlayerLost final : Event<EventOnHexagonGamePlayerLost, 22> {
  PlayerRef playerRef;
  EntityRef player;
  TD_RECORD(EventOnHexagonGamePlayerLost, playerRef, player)
};

/// A player won the hexagon round; `player` is their character.
struct EventOnHexagonGamePlayerWon final : Event<EventOnHexagonGamePlayerWon, 23> {
  PlayerRef playerRef;
  EntityRef player;
  TD_RECORD(EventOnHexagonGamePlayerWon, playerRef, player)
};

/// There are enough players for a match.
struct EventOnMatchCreated final : Event<EventOnMatchCreated, 25> {
  TD_RECORD(EventOnMatchCreated)
};

/// Too few players are left for the match.
struct EventOnMatchDestroyed final : Event<EventOnMatchDestroyed, 26> {
  TD_RECORD(EventOnMatchDestroyed)
};

/// A warm-up began.
struct EventOnMatchWarmupStarted final : Event<EventOnMatchWarmupStarted, 27> {
  TD_RECORD(EventOnMatchWarmupStarted)
};

/// The warm-up ran out.
struct EventOnMatchWarmupEnded final : Event<EventOnMatchWarmupEnded, 28> {
  TD_RECORD(EventOnMatchWarmupEnded)
};

/// A round began.
struct EventOnMatchStarted final : Event<EventOnMatchStarted, 29> {
  TD_RECORD(EventOnMatchStarted)
};

/// The round ran out.
struct EventOnMatchEnded final : Event<EventOnMatchEnded, 30> {
  TD_RECORD(EventOnMatchEnded)
};

/// The round's summary began.
struct EventOnMatchSummaryStarted final : Event<EventOnMatchSummaryStarted, 31> {
  TD_RECORD(EventOnMatchSummaryStarted)
};

/// The summary ran out.
struct EventOnMatchSummaryEnded final : Event<EventOnMatchSummaryEnded, 32> {
  TD_RECORD(EventOnMatchSummaryEnded)
};

/// A player was given a `Score` component.
struct EventScoreAdded final : Event<EventScoreAdded, 36> {
  sim::PlayerInfo PlayerInfo;
  TD_RECORD(EventScoreAdded, PlayerInfo)
};

/// A player's score changed.
struct EventScoreUpdated final : Event<EventScoreUpdated, 37> {
  sim::PlayerInfo PlayerInfo;
  TD_RECORD(EventScoreUpdated, PlayerInfo)
};

/// A player became It.
struct EventOnPlayerSelectedAsIt final : Event<EventOnPlayerSelectedAsIt, 40> {
  PlayerInfo SelectedPlayer;
  TD_RECORD(EventOnPlayerSelectedAsIt, SelectedPlayer)
};

/// A player lost the round of tag.
struct EventOnPlayerLost final : Event<EventOnPlayerLost, 41> {
  PlayerInfo LoserPlayer;
  TD_RECORD(EventOnPlayerLost, LoserPlayer)
};

}  // namespace tandemere::sim
