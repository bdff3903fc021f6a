#include "simulation/systems/character/CharacterSystems.h"

#include "platform/lockstep/physics/Physics3D.h"
#include "simulation/systems/character/CharacterController.h"

namespace tandemere::sim {
namespace {

void Steer(const Frame& frame, const Input& input, const CharacterPhysicsData& tuning,
           CharacterPhysicsInput& steering) {
  steering.JoystickDirection = input.Direction;
  if (input.Button0.WasPressed()) steering.JumpPressedFrame = frame.Number;
  // A button held too long stops counting, so landing doesn't bounce the character straight back up.
  steering.JumpButton = input.Button0.IsDown() && frame.Number - steering.JumpPressedFrame < tuning.JumpPressTimeout;
}

void ApplyForces(const Frame& frame, const CharacterPhysicsData& tuning, const CharacterPhysicsInput& steering,
                 CharacterPhysicsJump& jump, const Transform3D& transform, PhysicsBody3D& body,
                 const EffectiveContact& contact, CharacterFlags flags) {
  const CharacterSituation character{
      .Rotation = transform.Rotation,
      .Velocity = body.Velocity,
      .AngularVelocity = body.AngularVelocity,
      .InputWorldSpace = FPVector3::FromXZ(steering.JoystickDirection),
      .JumpPressed = steering.JumpButton,
      .Flags = flags,
      .Contact = contact,
      .Gravity = Physics3D::Gravity(frame),
      .DeltaTime = frame.DeltaTime,
  };
  const auto [force, torque] =
      RunAndJump::CalculateForces(character, tuning, frame.DeltaTime * frame.Number, jump.LastTime);
  body.AddForce(force);
  body.AngularVelocity += frame.DeltaTime * torque;
}

}  // namespace

void CharacterPhysicsInputSystem::Update(Frame& frame, EntityRef, PlayerInfo& info, CharacterPhysicsInput& steering,
                                         CharacterPhysicsDataRef& tuning) {
  if (info.Player.IsValid()) Steer(frame, frame.GetPlayerInput(info.Player.Slot()), frame.Asset(tuning), steering);
}

void _CharacterPhysicsInputSystem::Update(Frame& frame, EntityRef, _CharacterPhysicsDataRef& tuning,
                                          CharacterPhysicsInput& steering, PlayerControllerRef& controller) {
  Steer(frame, frame.Get<PlayerInput>(controller.Value).Value, frame.Asset(tuning), steering);
}

void CharacterForceApplierSystem::Update(Frame& frame, EntityRef, CharacterPhysicsDataRef& tuning,
                                         CharacterPhysicsInput& steering, CharacterPhysicsJump& jump,
                                         Transform3D& transform, PhysicsBody3D& body, EffectiveContact& contact,
                                         CharacterFlagsSet& flags) {
  if (!IsFlagSet(flags.Flags, CharacterFlags::Kinematic)) {
    ApplyForces(frame, frame.Asset(tuning), steering, jump, transform, body, contact, flags.Flags);
  }
  contact = {};
}

void _CharacterForceApplierSystem::Update(Frame& frame, EntityRef, _CharacterPhysicsDataRef& tuning,
                                          CharacterPhysicsInput& steering, CharacterPhysicsJump& jump,
                                          Transform3D& transform, PhysicsBody3D& body, EffectiveContact& contact) {
  ApplyForces(frame, frame.Asset(tuning), steering, jump, transform, body, contact, CharacterFlags{});
  contact = {};
}

}  // namespace tandemere::sim
