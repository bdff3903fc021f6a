/*
 * Computes the force and torque that steer a character's body for one tick. RunAndJump picks the
 * regime: take-off, ground or air. Each regime builds its own force, from a velocity kick or from
 * a damper on the gap between wanted and present velocity, while all three share PostureTorque for
 * standing upright and turning. The time of the last take-off is the one value carried between
 * ticks, and the caller keeps it.
 */
#include "simulation/systems/character/CharacterController.h"

namespace tandemere::sim {
namespace CharacterPhysics {
namespace {

// The limit is the acceleration that closes the whole gap in one tick; more would overshoot and
// make the body jitter. With a gap of 2 and a `dt` of 0.02 the limit is 100: a drag of 30 gives
// 60, but a drag of 80 gives 100 instead of 160. `dt` must not be 0.
FP SafeDampening(FP drag_constant, FP relative_velocity, FP dt) {
  const FP acceleration = drag_constant * relative_velocity;
  const FP limit = FPMath::Abs(relative_velocity) / dt;
  return FPMath::Sign(acceleration) * FPMath::Min(FPMath::Abs(acceleration), limit);
}

/// Half the constant acceleration that covers `height` in `time`.
FP HalfAcceleration(FP height, FP time) { return 1 / (time * time) * height; }

}  // namespace

// With a positive radius, a zero vector is returned as it is and never reaches Normalized.
FPVector3 ShellNormalize(const FPVector3& vector, FP shell_radius) {
  return vector.Magnitude() < shell_radius ? vector : vector.Normalized();
}

// For unit vectors the pull grows with the sine of the angle between them: strongest at 90
// degrees, and zero both when they agree and when they are exactly opposite. HeadingSpring deals
// with the opposite case.
FPVector3 AlignmentSpring(const FPVector3& target_axis, FP spring_constant, const FPVector3& current_axis) {
  return spring_constant * FPVector3::Cross(current_axis, target_axis);
}

// This is 2 * sqrt(k), the critical damping of a unit mass: a spring of 100 needs 20.
FP CriticalDampening(FP spring) { return FPMath::Sqrt(4 * spring); }

// The limit applies when the drag exceeds 1 / dt, whatever the size of the gap. The three axes are
// therefore limited together, and the direction of the gap is kept.
FPVector3 SafeDampeningAcceleration(FP drag_constant, const FPVector3& relative_velocity, FP dt) {
  return {SafeDampening(drag_constant, relative_velocity.X, dt), SafeDampening(drag_constant, relative_velocity.Y, dt),
          SafeDampening(drag_constant, relative_velocity.Z, dt)};
}

FPVector3 SafeDampeningAccelerationAnisotropic(FP drag_constant_axis, FP drag_constant_anti_axis, const FPVector3& axis,
                                               const FPVector3& relative_velocity, FP dt) {
  // What is left after taking out the part along the axis is perpendicular to it, so the two drags
  // don't mix.
  const FPVector3 along = FPVector3::Project(relative_velocity, axis);
  return SafeDampeningAcceleration(drag_constant_axis, along, dt) +
         SafeDampeningAcceleration(drag_constant_anti_axis, relative_velocity - along, dt);
}

FPVector3 GetVariableJumpVelocity(const FPVector3& input, const FPVector3& velocity, FP movement_speed, FP height_max,
                                  FP rise_time, const FPVector3& gravity, const EffectiveContact& contact) {
  const FPVector3 up = -gravity.Normalized();
  // Twice the average speed, because the rise slows evenly to 0. A height of 2 in 0.5 seconds
  // needs 8, which the matching deceleration of 16 uses up at exactly that height.
  const FP jump_speed = height_max / rise_time * 2;
  // Without this, a stick vector that points partly upwards would change the height of the jump.
  const FPVector3 planar_input = input - up * FPVector3::Dot(input, up);
  return contact.RelativeVelocity + up * jump_speed + movement_speed * planar_input - velocity;
}

FPVector3 GetVariableJumpAcceleration(const FPVector3& velocity, FP height_min, FP height_max, FP rise_time,
                                      FP fall_time, const FPVector3& gravity, bool jump_pressed) {
  const FPVector3 down = gravity.Normalized();
  const bool falling = FPVector3::Dot(velocity, down) > 0;
  FP half = HalfAcceleration(height_max, falling ? fall_time : rise_time);
  // The height reached is speed² / (2 * acceleration), so scaling by max / min lowers the peak to
  // `height_min` when the button is released at once. With heights 2 and 0.5 and a rise of 0.5
  // seconds, 16 becomes 64, and a speed of 8 then rises 64 / 128 = 0.5. `height_min` must not be
  // 0.
  if (!falling && !jump_pressed) half *= height_max / height_min;
  // Gravity is subtracted because the physics step adds it again, which leaves just the jump's own
  // acceleration.
  return down * (half * 2) - gravity;
}

}  // namespace CharacterPhysics

namespace {

using namespace CharacterPhysics;

/// For this long after a take-off the ground is ignored, since the body is still within reach of it.
constexpr FP kTakeOffSeconds = 0.1_fp;
/// A stick this close to its centre barely turns the character.
constexpr FP kStickShellRadius = 0.01_fp;

FPVector3 UpOf(const CharacterSituation& character) { return -character.Gravity.Normalized(); }

// The dot product must be below -0.5 so that a centred stick, whose heading is nearly zero,
// doesn't count as behind. The push about `up` takes the character off the exact line, and from
// then on the ordinary spring turns it.
FPVector3 HeadingSpring(const FPVector3& heading, FP stiffness, const FPVector3& forward, const FPVector3& up) {
  // Towards a heading exactly behind, the spring has no side to pull to, and the character would walk on backwards.
  const bool dead_astern =
      FPVector3::Dot(forward, heading) < -0.5_fp && FPVector3::Cross(forward, heading).SqrMagnitude() == 0;
  return dead_astern ? stiffness * up : AlignmentSpring(heading, stiffness, forward);
}

/// Stands the character up, turns it towards `look` and closes `spin_gap`, the spin that it should have minus its own.
FPVector3 PostureTorque(const CharacterSituation& character, FP stiffness, const FPVector3& up, const FPVector3& look,
                        const FPVector3& spin_gap) {
  // Flattened, so that a slanted look turns the character without tilting it. A zero look gives no
  // pull to either side and leaves just the damping of the spin.
  const FPVector3 heading = ShellNormalize(FPVector3::ProjectOnPlane(look, up), kStickShellRadius);
  return AlignmentSpring(up, stiffness, FPBasis::UpOf(character.Rotation)) +
         HeadingSpring(heading, stiffness, FPBasis::ForwardOf(character.Rotation), up) +
         SafeDampeningAcceleration(CriticalDampening(stiffness), spin_gap, character.DeltaTime);
}

FPVector3 InputUnless(CharacterFlags flag, const CharacterSituation& character) {
  return IsFlagSet(character.Flags, flag) ? FPVector3::Zero() : character.InputWorldSpace;
}

}  // namespace

ForceState RunAndJump::CalculateForces(const CharacterSituation& character, const CharacterPhysicsData& tuning,
                                       FP current_time, FP& last_jump_time) {
  // The contact comes from the previous physics step and can still be valid just after a jump.
  // With a take-off at 5.0 seconds, a contact at 5.05 is ignored and one at 5.25 counts.
  const bool grounded = character.Contact.Valid && current_time - last_jump_time >= kTakeOffSeconds;
  if (!grounded) return JumpAirbourne::CalculateForces(character, tuning);
  if (!character.JumpPressed || IsFlagSet(character.Flags, CharacterFlags::MovementDisabled)) {
    return MoveGround::CalculateForces(character, tuning);
  }
  // Set at take-off alone, so a character that walks off a ledge can use the ground as soon as it
  // touches it.
  last_jump_time = current_time;
  return JumpTakeOff::CalculateForces(character, tuning);
}

ForceState JumpTakeOff::CalculateForces(const CharacterSituation& character, const CharacterPhysicsData& tuning) {
  const FPVector3 kick =
      GetVariableJumpVelocity(character.InputWorldSpace, character.Velocity, tuning.MovementSpeed, tuning.HeightMax,
                              tuning.RiseTime, character.Gravity, character.Contact);
  // Force on a unit mass for one tick: dividing by the tick's length makes the velocity change by
  // the whole kick.
  return {.force = kick / character.DeltaTime,
          .torque = PostureTorque(character, tuning.RotationRate, UpOf(character), character.InputWorldSpace,
                                  character.Contact.RelativeAngularVelocity)};
}

ForceState MoveGround::CalculateForces(const CharacterSituation& character, const CharacterPhysicsData& tuning) {
  const FPVector3 up = UpOf(character);
  // The two flags are separate, so a character can turn on the spot or move without turning.
  const FPVector3 look = InputUnless(CharacterFlags::RotationDisabled, character);
  const FPVector3 move = FPVector3::ProjectOnPlane(InputUnless(CharacterFlags::MovementDisabled, character), up);
  // With no stick the gap is the contact's relative velocity alone, so the damper brings the
  // character to rest against the ground, even if the ground moves.
  const FPVector3 velocity_gap = character.Contact.RelativeTangentVelocity + tuning.MovementSpeed * move;
  return {.force = SafeDampeningAcceleration(tuning.MovementDrag, velocity_gap, character.DeltaTime),
          .torque = PostureTorque(character, tuning.RotationRate, up, look, character.Contact.RelativeAngularVelocity)};
}

ForceState JumpAirbourne::CalculateForces(const CharacterSituation& character, const CharacterPhysicsData& tuning) {
  const FPVector3 up = UpOf(character);
  // The vertical part is left out on both sides, so air drag doesn't bend the jump curve computed
  // below.
  const FPVector3 velocity_gap = tuning.AirSpeed * FPVector3::ProjectOnPlane(character.InputWorldSpace, up) -
                                 FPVector3::ProjectOnPlane(character.Velocity, up);
  const FPVector3 jump =
      GetVariableJumpAcceleration(character.Velocity, tuning.HeightMin, tuning.HeightMax, tuning.RiseTime,
                                  tuning.FallTime, character.Gravity, character.JumpPressed);
  // There is no ground to measure the spin against here, so the damper works towards no spin at
  // all.
  return {.force = jump + SafeDampeningAcceleration(tuning.AirDrag, velocity_gap, character.DeltaTime),
          .torque =
              PostureTorque(character, tuning.RotationRate, up, character.InputWorldSpace, -character.AngularVelocity)};
}

}  // namespace tandemere::sim
