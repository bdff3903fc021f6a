#pragma once

#include "platform/lockstep/math/FPVector3.h"
#include "simulation/model/Framework.h"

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
