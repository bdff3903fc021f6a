/*
 * Turns the content's list of fishes into a weighted draw, and holds the small sums behind
 * casting, reeling and scoring. Loaded has to run before GetRandomFish, because it fills the
 * weights from which the draw picks.
 */
#include "simulation/model/assets/FishingData.h"

#include "platform/core/Errors.h"
#include "platform/lockstep/assets/AssetDatabase.h"
#include "platform/lockstep/math/FP.h"
#include "simulation/model/Frame.h"
#include "simulation/model/helpers/MathExtensions.h"

namespace tandemere::sim {

AssetRefFishData FishingGameData::GetRandomFish(Frame& frame) const {
  return Fishes[RandomExtensions::GetRandomIndexByProbabilities(frame, weight_sum_, weights_)];
}

// Entry i of weights_ belongs to entry i of Fishes, which is why the drawn index can be used on
// Fishes directly.
void FishingGameData::Loaded(const AssetDatabase& assets) {
  if (Fishes.empty()) throw core::ContentError("Fishes: there must be at least one");
  for (const AssetRefFishData fish : Fishes) {
    weights_.push_back(assets.Get(fish).ChanceToFind);
    weight_sum_ += weights_.back();
  }
}

const FishingGameData* FindFishingGameData(const lockstep::Frame& frame) {
  const auto* reference = frame.TryGetSingleton<FishingGameDataReference>();
  return reference ? frame.FindAsset(reference->Value) : nullptr;
}

// What sticks out past one end is added at the other, so the width stays twice TakeDamageRange. At
// position 0.05 with range 0.1, low is -0.05 and high 0.15, which gives 0 to 0.2.
BarRange GetMinMaxRange(const HookedFish& fish, const FishData& fish_data) {
  const FP low = fish.Position - fish_data.TakeDamageRange;
  const FP high = fish.Position + fish_data.TakeDamageRange;
  return {FPMath::Max(low, 0) - FPMath::Max(high - 1, 0), FPMath::Min(high, 1) + FPMath::Max(-low, 0)};
}

// Rounds down after multiplying: a weight of 2.55 at rarity value 0 scores 25.
int CalculateScore(FP weight, FishRarity fish_rarity) {
  return FPMath::FloorToInt(weight * (static_cast<int>(fish_rarity) + 1) * 10);
}

FP GetProgress(const FishingRodCastProgress& cast, const FishingGameData& data) {
  return data.MaxCastRodTimeInSeconds == 0 ? FP() : cast.TimeElapsed / data.MaxCastRodTimeInSeconds;
}

}  // namespace tandemere::sim
