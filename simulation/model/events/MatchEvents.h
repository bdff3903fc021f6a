#pragma once

#include "simulation/model/components/PlayerComponents.h"
#include "simulation/model/events/Event.h"

namespace tandemere::sim {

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
