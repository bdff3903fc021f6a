#include "simulation/systems/character/CharacterPhysics.h"

#include "simulation/model/components/CharacterComponents.h"

namespace tandemere::sim {
namespace CharacterPhysics {
namespace {

FP SafeDampening(FP drag_constant, FP relative_velocity, FP dt) {
  const FP acceleration = drag_constant * relative_velocity;
  const FP limit = FPMath::Abs(relative_velocity) / dt;
  return FPMath::Sign(acceleration) * FPMath::Min(FPMath::Abs(acceleration), limit);
}

/// Half the constant acceleration that covers `height` in `time`.
FP HalfAcceleration(FP height, FP time) { return 1 / (time * time) * height; }

}  // namespace

FPVector3 ShellNormalize(const FPVector3& vector, FP shell_radius) {
  return vector.Magnitude() < shell_radius ? vector : vector.Normalized();
}

FPVector3 AlignmentSpring(const FPVector3& target_axis, FP spring_constant, const FPVector3& current_axis) {
  return spring_constant * FPVector3::Cross(current_axis, target_axis);
}

FP CriticalDampening(FP spring) { return FPMath::Sqrt(4 * spring); }

FPVector3 SafeDampeningAcceleration(FP drag_constant, const FPVector3& relative_velocity, FP dt) {
  return {SafeDampening(drag_constant, relative_velocity.X, dt), SafeDampening(drag_constant, relative_velocity.Y, dt),
          SafeDampening(drag_constant, relative_velocity.Z, dt)};
}

FPVector3 SafeDampeningAccelerationAnisotropic(FP drag_constant_axis, FP drag_constant_anti_axis, const FPVector3& axis,
                                               const FPVector3& relative_velocity, FP dt) {
  const FPVector3 along = FPVector3::Project(relative_velocity, axis);
  return SafeDampeningAcceleration(drag_constant_axis, along, dt) +
         SafeDampeningAcceleration(drag_constant_anti_axis, relative_velocity - along, dt);
}

FPVector3 GetVariableJumpVelocity(const FPVector3& input, const FPVector3& velocity, FP movement_speed, FP height_max,
                                  FP rise_time, const FPVector3& gravity, const EffectiveContact& contact) {
  const FPVector3 up = -gravity.Normalized();
  const FP jump_speed = height_max / rise_time * 2;
  const FPVector3 planar_input = input - up * FPVector3::Dot(input, up);
  return contact.RelativeVelocity + up * jump_speed + movement_speed * planar_input - velocity;
}

FPVector3 GetVariableJumpAcceleration(const FPVector3& velocity, FP height_min, FP height_max, FP rise_time,
                                      FP fall_time, const FPVector3& gravity, bool jump_pressed) {
  const FPVector3 down = gravity.Normalized();
  const bool falling = FPVector3::Dot(velocity, down) > 0;
  FP half = HalfAcceleration(height_max, falling ? fall_time : rise_time);
  if (!falling && !jump_pressed) half *= height_max / height_min;
  return down * (half * 2) - gravity;
}

}  // namespace CharacterPhysics
}  // namespace tandemere::sim
