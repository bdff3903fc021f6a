#include "simulation/systems/match/MatchSystems.h"

#include "platform/lockstep/math/FPMath.h"
#include "simulation/model/assets/MatchData.h"
#include "simulation/model/events/MatchEvents.h"

namespace tandemere::sim {
namespace {

bool HasEnoughPlayers(const Frame& frame, const MatchData& data) {
  return frame.ComponentCount<PlayerInfo>() >= data.MinAmountOfPlayers;
}

/// Takes one tick off a phase's timer, and answers whether it has run out.
bool CountDown(FP& seconds_left) {
  seconds_left = FPMath::Max(seconds_left - Frame::DeltaTime, 0);
  return seconds_left == 0;
}

}  // namespace

void CreateMatchSystem::Update(Frame& frame, EntityRef match, MatchDataReference& rules) {
  const MatchData& data = frame.Asset(rules);
  if (!HasEnoughPlayers(frame, data)) return;
  if (data.IsRoundBased) frame.Add<MatchRound>(match);
  if (data.IsTimeBased) frame.Add(match, data.CreateMatchWarmupTimeLeftComponent());
  frame.Add(match, MatchState{data.IsTimeBased ? MatchStateType::Warmup : MatchStateType::Match});
  frame.Signals.OnMatchCreated(match);
  frame.Events.OnMatchCreated();
}

void DestroyMatchSystem::Update(Frame& frame, EntityRef match, MatchDataReference& rules, MatchState&) {
  if (frame.TryGetSingleton<MatchRespawnPlayers>() || HasEnoughPlayers(frame, frame.Asset(rules))) return;
  frame.Remove<MatchState>(match);
  frame.Remove<MatchRound>(match);
  frame.Remove<MatchWarmupTimeLeft>(match);
  frame.Remove<MatchTimeLeft>(match);
  frame.Remove<MatchSummaryTimeLeft>(match);
  frame.Signals.OnMatchDestroyed(match);
  frame.Events.OnMatchDestroyed();
}

void IncrementMatchRoundSystem::OnMatchStarted(Frame& frame, EntityRef match) {
  if (auto* round = frame.TryGet<MatchRound>(match)) ++round->Value;
}

void MatchWarmupSystem::Update(Frame& frame, EntityRef match, MatchDataReference& rules, MatchState& state,
                               MatchWarmupTimeLeft& left) {
  const MatchData& data = frame.Asset(rules);
  if (left.Value == data.TotalWarmupTimeInSeconds) {
    state.Value = MatchStateType::Warmup;
    frame.Signals.OnMatchWarmupStarted(match);
    frame.Events.OnMatchWarmupStarted();
  }
  if (!CountDown(left.Value)) return;
  frame.Remove<MatchWarmupTimeLeft>(match);
  frame.Add(match, data.CreateMatchTimeLeftComponent());
  frame.Signals.OnMatchWarmupEnded(match);
  frame.Events.OnMatchWarmupEnded();
}

void MatchSystem::Update(Frame& frame, EntityRef match, MatchDataReference& rules, MatchState& state,
                         MatchTimeLeft& left) {
  const MatchData& data = frame.Asset(rules);
  if (left.Value == data.TotalMatchTimeInSeconds) {
    state.Value = MatchStateType::Match;
    frame.Signals.OnMatchStarted(match);
    frame.Events.OnMatchStarted();
  }
  if (!CountDown(left.Value)) return;
  frame.Remove<MatchTimeLeft>(match);
  frame.Add(match, data.CreateMatchSummaryTimeLeftComponent());
  frame.Signals.OnMatchEnded(match);
  frame.Events.OnMatchEnded();
}

void MatchSummarySystem::Update(Frame& frame, EntityRef match, MatchDataReference& rules, MatchState& state,
                                MatchSummaryTimeLeft& left) {
  const MatchData& data = frame.Asset(rules);
  if (left.Value == data.TotalMatchSummaryTimeInSeconds) {
    state.Value = MatchStateType::Summary;
    frame.Signals.OnMatchSummaryStarted(match);
    frame.Events.OnMatchSummaryStarted();
  }
  if (!CountDown(left.Value)) return;
  frame.Remove<MatchSummaryTimeLeft>(match);
  frame.Add(match, data.CreateMatchWarmupTimeLeftComponent());
  frame.Signals.OnMatchSummaryEnded(match);
  frame.Events.OnMatchSummaryEnded();
}

}  // namespace tandemere::sim
