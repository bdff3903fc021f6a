#pragma once

#include "platform/lockstep/math/FPQuaternion.h"
#include "platform/lockstep/math/FPVector3.h"
#include "simulation/model/Framework.h"
#include "simulation/model/components/CharacterComponents.h"

namespace tandemere::sim {

struct EffectiveContact;

/// The springs, dampers and jump curve that the character controller is made of. Vectors are in world space.
namespace CharacterPhysics {

/// A unit vector, unless `vector` is shorter than `shell_radius`: that one is left as it is.
FPVector3 ShellNormalize(const FPVector3& vector, FP shell_radius);
/// The angular acceleration that turns `current_axis` towards `target_axis`.
FPVector3 AlignmentSpring(const FPVector3& target_axis, FP spring_constant, const FPVector3& current_axis);
/// The damping constant with which a spring settles soonest without overshooting.
FP CriticalDampening(FP spring);
/// The acceleration that closes a gap in velocity at the rate `drag_constant`, but never by more than the gap in `dt`.
FPVector3 SafeDampeningAcceleration(FP drag_constant, const FPVector3& relative_velocity, FP dt);
/// The same with one rate along `axis` and another across it.
FPVector3 SafeDampeningAccelerationAnisotropic(FP drag_constant_axis, FP drag_constant_anti_axis, const FPVector3& axis,
                                               const FPVector3& relative_velocity, FP dt);

/// The change of velocity at take-off: to the ground's velocity plus the jump and the stick, whatever it was before.
FPVector3 GetVariableJumpVelocity(const FPVector3& input, const FPVector3& velocity, FP movement_speed, FP height_max,
                                  FP rise_time, const FPVector3& gravity, const EffectiveContact& contact);
/// What to add to `gravity` to get the jump's own: gentle on the way up while the button is held, and stronger once it
/// is released and on the way down.
FPVector3 GetVariableJumpAcceleration(const FPVector3& velocity, FP height_min, FP height_max, FP rise_time,
                                      FP fall_time, const FPVector3& gravity, bool jump_pressed);

}  // namespace CharacterPhysics
}  // namespace tandemere::sim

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
