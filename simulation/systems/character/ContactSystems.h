#pragma once

#include "platform/lockstep/math/FPMath.h"
#include "simulation/model/System.h"
#include "simulation/model/components/CharacterComponents.h"

namespace tandemere::sim {

/// Of all that a character touches in one physics step, keeps the flattest surface that it can stand on. `TuningRef` is
/// the component through which the player model names the slope limit.
template <class TuningRef>
class GroundContactSystem : public System, public ISignalOnCollision3D {
  void OnInit(Frame& frame) override;
  void OnCollision3D(Frame& frame, const CollisionInfo3D& info) override;

  /// For an entity without tuning.
  const FP default_cos_max_slope_angle_ = FPMath::Cos(50 * FPMath::kDegreesToRadians);
  FPVector3 up_;
};

extern template class GroundContactSystem<CharacterPhysicsDataRef>;
extern template class GroundContactSystem<_CharacterPhysicsDataRef>;

class EffectiveContactCalculationSystem final : public GroundContactSystem<CharacterPhysicsDataRef> {};
class _EffectiveContactCalculationSystem final : public GroundContactSystem<_CharacterPhysicsDataRef> {};

}  // namespace tandemere::sim
