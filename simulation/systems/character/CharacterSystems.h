#pragma once

#include "platform/lockstep/ecs/Transform3D.h"
#include "platform/lockstep/math/FP.h"
#include "platform/lockstep/physics/PhysicsBody3D.h"
#include "simulation/model/System.h"
#include "simulation/model/components/CharacterComponents.h"
#include "simulation/model/components/ControllerComponents.h"
#include "simulation/model/components/PlayerComponents.h"

namespace tandemere::sim {

/// Copies each player's stick and jump button into their character. One without a player keeps what it had.
class CharacterPhysicsInputSystem final
    : public EntitySystem<PlayerInfo, CharacterPhysicsInput, CharacterPhysicsDataRef> {
  void Update(Frame& frame, EntityRef, PlayerInfo& info, CharacterPhysicsInput& steering,
              CharacterPhysicsDataRef& tuning) override;
};

/// Copies each controller's stick and jump button into the entity that it controls.
class _CharacterPhysicsInputSystem final
    : public EntitySystem<_CharacterPhysicsDataRef, CharacterPhysicsInput, PlayerControllerRef> {
  void Update(Frame& frame, EntityRef, _CharacterPhysicsDataRef& tuning, CharacterPhysicsInput& steering,
              PlayerControllerRef& controller) override;
};

/// Runs the character controller on each character that isn't kinematic, and uses up the ground contact.
class CharacterForceApplierSystem final
    : public EntitySystem<CharacterPhysicsDataRef, CharacterPhysicsInput, CharacterPhysicsJump, Transform3D,
                          PhysicsBody3D, EffectiveContact, CharacterFlagsSet> {
  void Update(Frame& frame, EntityRef, CharacterPhysicsDataRef& tuning, CharacterPhysicsInput& steering,
              CharacterPhysicsJump& jump, Transform3D& transform, PhysicsBody3D& body, EffectiveContact& contact,
              CharacterFlagsSet& flags) override;
};

/// The same for controlled entities, which have no flags.
class _CharacterForceApplierSystem final
    : public EntitySystem<_CharacterPhysicsDataRef, CharacterPhysicsInput, CharacterPhysicsJump, Transform3D,
                          PhysicsBody3D, EffectiveContact> {
  void Update(Frame& frame, EntityRef, _CharacterPhysicsDataRef& tuning, CharacterPhysicsInput& steering,
              CharacterPhysicsJump& jump, Transform3D& transform, PhysicsBody3D& body,
              EffectiveContact& contact) override;
};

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
