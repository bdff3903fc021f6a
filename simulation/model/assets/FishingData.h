#pragma once

#include <vector>

#include "platform/lockstep/ecs/Frame.h"
#include "platform/lockstep/math/FPCurve.h"
#include "simulation/model/components/FishingComponents.h"

namespace tandemere::sim {

/// One kind of fish.
class FishData final : public AssetObject {
 public:
  FishRarity Rarity = FishRarity::Common;
  FP MinWeight = 1;
  FP MaxWeight = 3;
  /// Its weight in the draw among all kinds.
  FP ChanceToFind = 0.5_fp;
  /// How long it nibbles before it swims off.
  FP MaxHookTimeoutInSeconds = 3;
  /// The seconds that it takes to its next place on the bar.
  FP MinTimeToReachNewPosition = FP(1) / 3;
  FP MaxTimeToReachNewPosition = 1;
  /// The damage that lands it.
  FP Stamina = 100;
  /// The damage that it sheds in a second while the marker misses.
  FP StaminaRegenMultiplier = 10;
  /// Half the width of the window in which the marker tires it.
  FP TakeDamageRange = 0.1_fp;
  TD_RECORD(FishData, Rarity, MinWeight, MaxWeight, ChanceToFind, MaxHookTimeoutInSeconds, MinTimeToReachNewPosition,
            MaxTimeToReachNewPosition, Stamina, StaminaRegenMultiplier, TakeDamageRange)
};

/// The fishing game's rules. Speeds are in bar lengths a second.
class FishingGameData final : public AssetObject {
 public:
  /// At least one.
  std::vector<AssetRefFishData> Fishes;
  /// Pushing the stick this far gives up, except while reeling.
  FP InputDirectionCancellationDeadzone = FP::FromRaw(64881);
  AssetRefActionState CastAction;
  AssetRefActionState IdleAction;
  AssetRefActionState CatchingAction;
  AssetRefActionState RetrieveAction;
  AssetRefActionState DrawRodAction;
  AssetRefActionState PutAwayRodAction;
  /// The state from which the rod is drawn.
  AssetRefActionState StandingState;
  FP MaxCastRodTimeInSeconds = 1;
  /// The wait for a bite.
  FP MinHookTimeInSeconds = 10;
  FP MaxHookTimeInSeconds = 30;
  /// The pause after a missed bite.
  FP FailureTimeoutInSeconds = 3;
  /// The share of its stamina that a fish has already lost when it is hooked.
  FP StartingDamageMultiplier = FP(1) / 3;
  /// Must be negative for the marker ever to sink.
  FP MinHookSpeed = FP(1) / 3;
  /// The speed lost in a tick, by the seconds since the reel was released.
  FPCurve DecelerationCurve;
  FP DecelerationMultiplier = 1;
  FP MaxHookSpeed = 1;
  /// The speed gained in a tick, by the seconds since the reel was pressed.
  FPCurve AccelerationCurve;
  FP AccelerationMultiplier = 1;
  /// The damage in a second while the marker is in the window.
  FP DamageMultiplier = 10;
  sim::FishingRodHookSpawnStrategy FishingRodHookSpawnStrategy = sim::FishingRodHookSpawnStrategy::Max;
  TD_RECORD(FishingGameData, Fishes, InputDirectionCancellationDeadzone, CastAction, IdleAction, CatchingAction,
            RetrieveAction, DrawRodAction, PutAwayRodAction, StandingState, MaxCastRodTimeInSeconds,
            MinHookTimeInSeconds, MaxHookTimeInSeconds, FailureTimeoutInSeconds, StartingDamageMultiplier, MinHookSpeed,
            DecelerationCurve, DecelerationMultiplier, MaxHookSpeed, AccelerationCurve, AccelerationMultiplier,
            DamageMultiplier, FishingRodHookSpawnStrategy)

  /// Draws once from the frame's `RNG`.
  AssetRefFishData GetRandomFish(Frame& frame) const;
  void Loaded(const AssetDatabase& assets) override;

 private:
  std::vector<FP> weights_;
  FP weight_sum_;
};

/// The rules that the match entity names; null until there is one.
const FishingGameData* FindFishingGameData(const lockstep::Frame& frame);

/// A stretch of the reel bar.
struct BarRange {
  FP Min;
  FP Max;

  FP Middle() const { return (Min + Max) / 2; }
};

/// The window in which the marker tires the fish. At the ends of the bar it is pushed inwards rather than cut.
BarRange GetMinMaxRange(const HookedFish& fish, const FishData& fish_data);
inline FP GetMidPoint(const HookedFish& fish, const FishData& fish_data) {
  return GetMinMaxRange(fish, fish_data).Middle();
}

int CalculateScore(FP weight, FishRarity fish_rarity);
inline int CalculateScore(const HookedFish& fish, const FishData& fish_data) {
  return CalculateScore(fish.Weight, fish_data.Rarity);
}

/// From 0 to 1.
FP GetProgress(const FishingRodCastProgress& cast, const FishingGameData& data);
inline bool IsCompleted(const FishingRodCastProgress& cast, const FishingGameData& data) {
  return GetProgress(cast, data) == 1;
}

}  // namespace tandemere::sim
