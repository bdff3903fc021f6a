#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/lockstep/physics/PhysicsSystem3D.h"
#include "platform/lockstep/physics/geometry/Scenery.h"

namespace tandemere::lockstep {

/// A dynamic sphere for the length of one step.
struct Mover {
  Surface Owner;
  FPVector3 Center;
  FPVector3 Velocity;
  FPVector3 AngularVelocity;
  FP Radius;
  FP Mass;

  /// The shift that frees it from what it has sunk into. It is kept out of the velocity so that it adds no energy.
  FPVector3 Push;
  /// The solver's clock when it last changed this sphere.
  uint32_t ChangedAt = 1;
};

/// A mover that touches, or is about to touch, another mover or the scenery.
struct Contact {
  Mover* A = nullptr;
  /// Null against scenery.
  Mover* B = nullptr;
  const Surface* Other = nullptr;
  /// Towards `A`.
  FPVector3 Normal;
  /// The space between the two; negative when they overlap.
  FP Gap;

  // The solver's own. Impulses are kept as the change of relative velocity that they cause, which loses no precision
  // to very light or very heavy bodies.
  FP ShareOfA = 1;
  FP MinSeparationSpeed;
  FP BounceSpeed;
  FP NormalImpulse;
  FPVector3 FrictionImpulse;
  uint32_t SolvedAt = 0;
};

/// Changes the movers' velocities by sequential impulses until their contacts hold. Lives for one step.
class ContactSolver {
 public:
  ContactSolver(FP delta_time, const FPVector3& gravity);

  /// Lets each contact close its gap within the step and no more, and fills in the movers' pushes. The later of two
  /// contacts that can't both hold wins.
  void Restrain(std::span<Contact> contacts);
  /// Once the step's moves are fixed, gives the contacts that have closed the velocity with which they part.
  void Rebound(std::span<Contact> contacts);
  /// Resolves a collision in mid-step at once.
  void Strike(Contact& contact);

 private:
  void Prepare(Contact& contact) const;
  void Iterate(std::span<Contact> contacts);
  void Solve(Contact& contact);

  FP steps_per_second_;
  FPVector3 gravity_per_step_;
  uint32_t clock_ = 1;
};

/// Turns a step's contacts into collision signals.
class CollisionReporter {
 public:
  CollisionReporter();

  /// In the order of the entities that asked; for each, static colliders in the map's order and then other entities in
  /// theirs. A pair is left out once a receiver has destroyed either side.
  void Report(Frame& frame, std::span<const Contact> contacts);

 private:
  /// One side's view of one contact.
  struct Side {
    /// Equal for the contacts of one signal, and rising in the order of the signals.
    uint64_t Pair;
    uint32_t ContactIndex;
    bool IsA;

    auto operator<=>(const Side&) const = default;
  };

  void Raise(Frame& frame, const Surface& self, const Surface& other) const;

  std::vector<Side> sides_;
  std::vector<ContactPoint3D> points_;
};

}  // namespace tandemere::lockstep
