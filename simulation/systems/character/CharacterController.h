#pragma once

#include "platform/lockstep/math/FPQuaternion.h"
#include "simulation/model/components/CharacterComponents.h"

// The character controller steers a rigid body of mass 1 by forces alone. It measures everything against the ground
// contact, so a character rides whatever it stands on.
namespace tandemere::sim {

/// What the controller knows of one character in one tick. Vectors are in world space.
struct CharacterSituation {
  FPQuaternion Rotation;
  FPVector3 Velocity;
  FPVector3 AngularVelocity;
  /// The stick.
  FPVector3 InputWorldSpace;
  bool JumpPressed = false;
  /// They hold a character only on the ground. The player-controller model has none.
  CharacterFlags Flags{};
  /// From the previous physics step.
  EffectiveContact Contact;
  FPVector3 Gravity;
  FP DeltaTime;
};

/// The controller's answer. The torque is an angular acceleration: it disregards the body's inertia.
struct ForceState {
  FPVector3 force;
  FPVector3 torque;
};

namespace RunAndJump {
/// Chooses one of the three regimes below. A take-off sets `last_jump_time` to `current_time`; both are in seconds.
ForceState CalculateForces(const CharacterSituation& character, const CharacterPhysicsData& tuning, FP current_time,
                           FP& last_jump_time);
}  // namespace RunAndJump

namespace JumpTakeOff {
/// Delivers the whole jump within the tick.
ForceState CalculateForces(const CharacterSituation& character, const CharacterPhysicsData& tuning);
}  // namespace JumpTakeOff

namespace MoveGround {
/// Approaches the stick's velocity over the ground.
ForceState CalculateForces(const CharacterSituation& character, const CharacterPhysicsData& tuning);
}  // namespace MoveGround

namespace JumpAirbourne {
/// Approaches the stick's velocity through the air, and replaces gravity with the jump's own.
ForceState CalculateForces(const CharacterSituation& character, const CharacterPhysicsData& tuning);
}  // namespace JumpAirbourne

}  // namespace tandemere::sim
