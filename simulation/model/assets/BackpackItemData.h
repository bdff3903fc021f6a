#pragma once

#include "platform/lockstep/assets/AssetObject.h"
#include "platform/lockstep/math/FPVector3.h"
#include "simulation/model/AssetRefs.h"

namespace tandemere::sim {

/// One item of the backpack. Its guid identifies the item everywhere.
class BackpackItemData final : public AssetObject {
 public:
  /// Of the entity that exists while the item is equipped, if it has one. `Coin`, `Dice`, `RPS` or `BeachBall` on it
  /// gives the item its kind.
  AssetRefEntityPrototype EntityPrototype;
  /// Seconds of rest after each result.
  FP Cooldown;
  /// Where a beach ball appears, in its owner's own space.
  FPVector3 SpawnPointOffset;
  TD_RECORD(BackpackItemData, EntityPrototype, Cooldown, SpawnPointOffset)
};

}  // namespace tandemere::sim
