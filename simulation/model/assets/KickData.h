#pragma once

#include "platform/lockstep/assets/AssetObject.h"
#include "simulation/model/AssetRefs.h"

namespace tandemere::sim {

/// How a character kicks.
class KickData final : public AssetObject {
 public:
  /// What the kicker plays.
  sim::AssetRefActionState AssetRefActionState;
  /// How far ahead of the character's feet lies the sphere that finds something to kick.
  FP ForwardOffsetMultiplier = 0.5_fp;
  /// Of that sphere.
  FP Radius = 0.25_fp;
  /// The length of the impulse.
  FP ImpulseMultiplier = 1;
  TD_RECORD(KickData, AssetRefActionState, ForwardOffsetMultiplier, Radius, ImpulseMultiplier)
};

/// How an object takes a kick. Both times are in seconds.
class KickTargetData final : public AssetObject {
 public:
  /// How long a character stays at the object before kicking it.
  FP MaxTimeElapsed = 1;
  /// How long the kicked object is frozen before it flies.
  FP HitStopDuration = 0.1_fp;
  TD_RECORD(KickTargetData, MaxTimeElapsed, HitStopDuration)
};

}  // namespace tandemere::sim
