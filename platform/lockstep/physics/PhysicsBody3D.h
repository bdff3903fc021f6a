#pragma once

#include "platform/lockstep/ecs/EntityRef.h"
#include "platform/lockstep/ecs/Record.h"
#include "platform/lockstep/ecs/Transform3D.h"
#include "platform/lockstep/math/FPVector3.h"

namespace tandemere::lockstep {

class Frame;
struct Shape3D;

/// Lets physics move an entity that has a `Transform3D`. Only spheres move: with a solid collider of another shape the
/// entity stays where it is, and with no solid collider it flies through everything. Vectors are in world space.
struct PhysicsBody3D {
  FPVector3 Velocity;
  /// Radians a second.
  FPVector3 AngularVelocity;
  /// What has been added since the last step, which uses it up.
  FPVector3 Force;
  FPVector3 Torque;
  /// In the entity's own space. This and the inertia follow the collider.
  FPVector3 CenterOfMass;
  FP InertiaPerMass = 1;
  FP Mass = 1;
  /// Rates of decay, per second: each step takes away `Drag` * `DeltaTime` of the velocity.
  FP Drag;
  FP AngularDrag;
  /// A kinematic body stands still and blocks others. It keeps its velocities for later and ignores what pushes it.
  Bool32 IsKinematic;
  TD_RECORD(PhysicsBody3D, Velocity, AngularVelocity, Force, Torque, CenterOfMass, InertiaPerMass, Mass, Drag,
            AngularDrag, IsKinematic)
  TD_AUTHORED(Velocity, AngularVelocity, Mass, Drag, AngularDrag, IsKinematic)

  /// At the centre of mass, for the next step.
  void AddForce(const FPVector3& force) { Force += force; }
  void ClearForce() { Force = {}; }
  void ClearTorque() { Torque = {}; }
  /// At the centre of mass; the velocity changes at once.
  void AddLinearImpulse(const FPVector3& impulse);
  /// Off the centre of mass it also spins the body. `transform` is the entity's.
  void AddLinearImpulseAtPosition(const FPVector3& impulse, const FPVector3& position, const Transform3D& transform);
  /// The velocity of the body's material at `point`.
  FPVector3 GetPointVelocity(const FPVector3& point, const Transform3D& transform) const;

  /// Takes the centre of mass and the inertia of a solid ball that fills the shape.
  void FitTo(const Shape3D& shape);
  void OnAdded(Frame& frame, EntityRef entity);
};

/// Marks a character that a game moves by its own means instead of with a body. Physics does nothing with it.
struct CharacterController3D : Tag {
  TD_RECORD(CharacterController3D)
};

/// Remembers where an entity has been told to go. There are no navigation meshes, so nothing takes it there.
struct NavMeshPathfinder {
  FPVector3 Target;
  Bool32 HasTarget;
  TD_RECORD(NavMeshPathfinder, Target, HasTarget)

  void SetTarget(const FPVector3& target) { *this = {target, true}; }
};

}  // namespace tandemere::lockstep
