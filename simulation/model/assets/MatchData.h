#pragma once

#include "simulation/model/components/MatchComponents.h"

namespace tandemere::sim {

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

}  // namespace tandemere::sim
