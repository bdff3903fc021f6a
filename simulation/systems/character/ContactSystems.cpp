#include "simulation/systems/character/ContactSystems.h"

#include "platform/lockstep/physics/Physics3D.h"
#include "platform/lockstep/physics/PhysicsBody3D.h"
#include "platform/lockstep/physics/PhysicsCollider3D.h"
#include "simulation/model/assets/CharacterPhysicsData.h"

namespace tandemere::sim {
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

}  // namespace tandemere::sim
