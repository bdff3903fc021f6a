/*
 * Applies impulses to a body's velocities at once and fits its mass properties to a shape. Inertia
 * is kept per unit of mass, so a spin change divides the impulse by `Mass` and then by
 * `InertiaPerMass`. Spin acts about `CenterOfMass`, taken to world space first.
 */
#include "platform/lockstep/physics/PhysicsBody3D.h"

#include "platform/lockstep/ecs/Frame.h"
#include "platform/lockstep/physics/PhysicsCollider3D.h"

namespace tandemere::lockstep {

void PhysicsBody3D::AddLinearImpulse(const FPVector3& impulse) {
  if (!IsKinematic) Velocity += impulse / Mass;
}

void PhysicsBody3D::AddLinearImpulseAtPosition(const FPVector3& impulse, const FPVector3& position,
                                               const Transform3D& transform) {
  if (IsKinematic) return;
  AddLinearImpulse(impulse);
  AngularVelocity += FPVector3::Cross(position - transform.ToWorld(CenterOfMass), impulse / Mass) / InertiaPerMass;
}

FPVector3 PhysicsBody3D::GetPointVelocity(const FPVector3& point, const Transform3D& transform) const {
  if (AngularVelocity == FPVector3::Zero()) return Velocity;
  return Velocity + FPVector3::Cross(AngularVelocity, point - transform.ToWorld(CenterOfMass));
}

void PhysicsBody3D::FitTo(const Shape3D& shape) {
  CenterOfMass = shape.LocalPosition;
  // A solid ball's inertia is 2/5 of its mass times its radius squared, so a radius of 0.5 gives
  // 0.1.
  InertiaPerMass = 0.4_fp * shape.BroadRadius * shape.BroadRadius;
}

void PhysicsBody3D::OnAdded(Frame& frame, EntityRef entity) {
  if (const auto* collider = frame.TryGet<PhysicsCollider3D>(entity)) FitTo(collider->Shape);
}

}  // namespace tandemere::lockstep
