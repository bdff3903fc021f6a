#include "simulation/systems/character/CharacterSystems.h"

#include "platform/lockstep/physics/Physics3D.h"
#include "platform/lockstep/physics/PhysicsBody3D.h"
#include "platform/lockstep/physics/PhysicsCollider3D.h"
#include "simulation/model/components/CharacterComponents.h"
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

namespace {

/// How a body's material moves at one point.
struct PointMotion {
  FPVector3 Velocity;
  FPVector3 AngularVelocity;
};

/// Whatever has no dynamic body is at rest.
PointMotion MotionAt(const Frame& frame, EntityRef entity, const FPVector3& point) {
  const auto* const body = frame.TryGet<PhysicsBody3D>(entity);
  if (!body || body->IsKinematic) return {};
  return {body->GetPointVelocity(point, frame.Get<Transform3D>(entity)), body->AngularVelocity};
}

}  // namespace

template <class TuningRef>
void GroundContactSystem<TuningRef>::OnInit(Frame& frame) {
  up_ = -Physics3D::Gravity(frame).Normalized();
}

template <class TuningRef>
void GroundContactSystem<TuningRef>::OnCollision3D(Frame& frame, const CollisionInfo3D& info) {
  const EntityRef entity = info.Entity;
  auto* const contact = frame.TryGet<EffectiveContact>(entity);
  if (!contact || frame.Get<PhysicsBody3D>(entity).IsKinematic) return;

  const Shape3D& shape = frame.Get<PhysicsCollider3D>(entity).Shape;
  const FPVector3 centre = frame.Get<Transform3D>(entity).ToWorld(shape.LocalPosition);
  const auto* const tuning = frame.TryGet<TuningRef>(entity);
  const FP cos_max_slope = tuning ? frame.Asset(*tuning).CosMaxSlopeAngle : default_cos_max_slope_angle_;
  const auto tilt = [this](const FPVector3& normal) { return FPMath::Abs(1 - FPVector3::Dot(normal, up_)); };

  for (auto [point, normal] : info.ContactPoints) {
    // A point inside the sphere, as on an edge, supports it along the line to its centre.
    if (FPVector3::Dot(centre - point, normal) < shape.BroadRadius) normal = (centre - point).Normalized();
    if (FPVector3::Dot(normal, up_) <= cos_max_slope) continue;
    if (contact->Valid && tilt(normal) >= tilt(contact->Normal)) continue;
    const PointMotion self = MotionAt(frame, entity, point);
    const PointMotion ground = MotionAt(frame, info.Other, point);
    *contact = {point, normal, self.Velocity, ground.Velocity, self.AngularVelocity, ground.AngularVelocity};
  }
  if (contact->Valid) frame.Get<EffectiveContactFrame>(entity).Value = frame.Number;
}

template class GroundContactSystem<CharacterPhysicsDataRef>;
template class GroundContactSystem<_CharacterPhysicsDataRef>;

EffectiveContact::EffectiveContact(const FPVector3& point, const FPVector3& normal,
                                   const FPVector3& self_point_velocity, const FPVector3& other_point_velocity,
                                   const FPVector3& self_angular_velocity, const FPVector3& other_angular_velocity)
    : Valid(true),
      Normal(normal),
      Point(point),
      RelativeAngularVelocity(other_angular_velocity - self_angular_velocity),
      RelativeVelocity(other_point_velocity) {
  const FPVector3 relative = other_point_velocity - self_point_velocity;
  RelativeTangentVelocity = relative - normal * FPVector3::Dot(relative, normal);
}

void EffectiveContact::Merge(const EffectiveContact& other) {
  if (other.Valid) *this = other;
}

EffectiveContact EffectiveContact::operator+(const EffectiveContact& other) const {
  EffectiveContact sum = *this;
  sum.Valid = Valid || other.Valid;
  sum.Normal += other.Normal;
  sum.Point += other.Point;
  sum.RelativeAngularVelocity += other.RelativeAngularVelocity;
  sum.RelativeTangentVelocity += other.RelativeTangentVelocity;
  sum.RelativeVelocity += other.RelativeVelocity;
  return sum;
}

EffectiveContact EffectiveContact::operator*(FP scale) const {
  EffectiveContact scaled = *this;
  scaled.Normal *= scale;
  scaled.Point *= scale;
  scaled.RelativeAngularVelocity *= scale;
  scaled.RelativeTangentVelocity *= scale;
  scaled.RelativeVelocity *= scale;
  return scaled;
}

}  // namespace tandemere::sim
