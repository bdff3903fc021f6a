#pragma once

#include <utility>

#include "platform/lockstep/assets/AssetObject.h"
#include "platform/lockstep/math/FPVector3.h"
#include "platform/lockstep/physics/Physics3D.h"
#include "simulation/model/AssetRefs.h"

namespace tandemere::sim {

/// The entity can kick, with this tuning.
struct KickDataRef {
  AssetRefKickData Value;
  TD_RECORD(KickDataRef, Value)
};

/// The entity can be kicked, with this tuning.
struct KickTargetDataRef {
  AssetRefKickTargetData Value;
  TD_RECORD(KickTargetDataRef, Value)
};

/// On a kicker: what it is about to kick, once `TickCount` reaches `TotalTickCount`.
struct KickTarget {
  int32_t TickCount = 0;
  int32_t TotalTickCount = 0;
  Hit3D Hit;
  TD_RECORD(KickTarget, TickCount, TotalTickCount, Hit)

  /// Away from the kicker.
  FPVector3 GetImpulse(const KickData& kickData) const;
  FPVector3 GetPosition() const { return Hit.Point; }
  std::pair<FPVector3, FPVector3> GetImpulseAndPosition(const KickData& kickData) const {
    return {GetImpulse(kickData), GetPosition()};
  }
};

/// On a kicked body: frozen until `TickCount` reaches `TotalTickCount`, when it gets `Impulse` at `Position`.
struct HitStop {
  int32_t TickCount = 0;
  int32_t TotalTickCount = 0;
  FPVector3 Impulse;
  FPVector3 Position;
  TD_RECORD(HitStop, TickCount, TotalTickCount, Impulse, Position)
};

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
