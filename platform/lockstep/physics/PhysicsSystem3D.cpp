/*
 * Moves the bodies by one tick and marks the entities that prediction may skip. A step sorts the
 * entities into movers and obstacles, lets the stepper move the movers against the map and the
 * obstacles, copies the results back into the components and only then raises the collision
 * signals. Bodies with no solid collider skip the stepper and are moved while sorting. The
 * obstacle index outlives the tick and is rebuilt only when the obstacles differ from the last
 * ones.
 */
#include "platform/lockstep/physics/PhysicsSystem3D.h"

#include "platform/lockstep/ecs/Frame.h"
#include "platform/lockstep/ecs/FrameContext.h"
#include "platform/lockstep/physics/PhysicsBody3D.h"
#include "platform/lockstep/physics/PhysicsCollider3D.h"
#include "platform/lockstep/physics/StaticWorld.h"
#include "platform/lockstep/physics/dynamics/ContactSolver.h"
#include "platform/lockstep/physics/dynamics/Stepper.h"
#include "platform/lockstep/physics/geometry/Solid.h"

namespace tandemere::lockstep {
namespace {

constexpr FP kDeltaTime = Frame::DeltaTime;

/// Rounds towards zero, so that drag brings a body to a true halt.
FPVector3 Dragged(const FPVector3& velocity, FP drag) {
  if (drag <= 0) return velocity;
  // Without the floor of 0, a drag above 1 / `kDeltaTime` would reverse the velocity instead of
  // stopping it.
  const FP kept = FPMath::Max(1 - drag * kDeltaTime, 0);
  const auto slow = [kept](FP speed) { return speed < 0 ? -(-speed * kept) : speed * kept; };
  return {slow(velocity.X), slow(velocity.Y), slow(velocity.Z)};
}

// Drag comes last, so it also slows what gravity, force and torque add in this step. Torque is
// divided by the mass as well, because the inertia is per unit of mass.
void Accelerate(PhysicsBody3D& body, const FPVector3& gravity) {
  const FPVector3 acceleration = gravity + (body.Mass == 1 ? body.Force : body.Force / body.Mass);
  body.Velocity = Dragged(body.Velocity + Scaled(acceleration, kDeltaTime), body.Drag);
  if (body.Torque != FPVector3::Zero()) {
    body.AngularVelocity += Scaled(body.Torque / body.Mass / body.InertiaPerMass, kDeltaTime);
  }
  body.AngularVelocity = Dragged(body.AngularVelocity, body.AngularDrag);
}

FPQuaternion Spun(const FPQuaternion& rotation, const FPVector3& angular_velocity) {
  // A quaternion holds the sine and cosine of half the angle. Here both are scaled by x / sin x,
  // which normalizing takes out again, so the vector part can be the half angle itself. A half
  // angle of 0.3 gives a cosine part of 0.97. From about 1.73 on that part is 0, which limits a
  // tick's spin to half a turn.
  const FPVector3 half_angle = Scaled(angular_velocity, kDeltaTime / 2);
  if (half_angle == FPVector3::Zero()) return rotation;
  // x cot x is close to 1 - x^2 / 3, which keeps even a fast ball's spin true to its roll.
  const FP cosine_part = FPMath::Max(1 - half_angle.SqrMagnitude() / 3, 0);
  return (FPQuaternion{half_angle.X, half_angle.Y, half_angle.Z, cosine_part} * rotation).Normalized();
}

FPVector3 OffsetOfCenter(const Transform3D& transform, const PhysicsBody3D& body) {
  return body.CenterOfMass == FPVector3::Zero() ? FPVector3() : transform.Rotation * body.CenterOfMass;
}

/// Puts the centre of mass at `center` and turns the entity about it.
void Advance(Transform3D& transform, const PhysicsBody3D& body, const FPVector3& center) {
  transform.Rotation = Spun(transform.Rotation, body.AngularVelocity);
  // The offset has to use the rotation just set; with the old one the centre of mass would miss
  // `center` whenever it lies off the entity's origin.
  transform.Position = center - OffsetOfCenter(transform, body);
}

bool IsSolid(const PhysicsCollider3D& collider) { return collider.Enabled && !collider.IsTrigger; }

/// The entities that block dynamic bodies without being moved by them. They seldom change, so their index is kept from
/// tick to tick for as long as it would come out the same.
class Obstacles {
 public:
  void Restart() { count_ = 0; }

  // Compares each obstacle with the one that held the same place last time. The first difference
  // cuts off the rest of the list, and later calls append to it. After A, B, C, adding A and C
  // finds C in B's place and leaves A, C. The order of the calls therefore matters: the same
  // obstacles in another order count as a change.
  void Add(EntityRef entity, const Transform3D& transform, const PhysicsCollider3D& collider) {
    const size_t index = count_++;
    if (index < entries_.size() && entries_[index].Is(entity, transform, collider)) return;
    entries_.resize(index);
    entries_.push_back({entity, transform, collider});
    stale_ = true;
  }

  const Scenery& Index(const Frame& frame) {
    // The count catches obstacles missing from the end: after A, B, C, adding only A and B matches
    // every entry and leaves `stale_` unset, but 2 isn't 3.
    if (!stale_ && count_ == entries_.size()) return scenery_;
    stale_ = true;
    entries_.resize(count_);
    scenery_.Clear();
    for (const auto& [entity, transform, collider] : entries_) {
      scenery_.Add(SurfaceOf(entity, collider), Place(frame, collider.Shape, transform));
    }
    scenery_.Index();
    stale_ = false;
    return scenery_;
  }

 private:
  struct Entry {
    EntityRef Entity;
    Transform3D Transform;
    PhysicsCollider3D Collider;

    bool Is(EntityRef entity, const Transform3D& transform, const PhysicsCollider3D& collider) const {
      return Entity == entity && Transform == transform && Collider == collider;
    }
  };

  std::vector<Entry> entries_;
  size_t count_ = 0;
  bool stale_ = false;
  Scenery scenery_;
};

}  // namespace

class PhysicsSystem3D::Workspace {
 public:
  void Step(Frame& frame) {
    const StaticWorld& world = StaticWorld::Of(frame);
    Gather(frame, world.Gravity);
    // The obstacles may be indexed only after `Gather`, which has to have added all of this
    // tick's.
    const std::span<const Contact> contacts =
        stepper_.Step(movers_, {&world.Colliders, &obstacles_.Index(frame)}, kDeltaTime, world.Gravity);
    WriteBack();
    // Comes last because a handler gets the frame and may change it. By then the new positions are
    // in the components, and the pointers in `sources_` are no longer used.
    reporter_.Report(frame, contacts);
  }

 private:
  /// The components behind a mover.
  struct Source {
    Transform3D* Transform;
    PhysicsBody3D* Body;
  };

  void Gather(Frame& frame, const FPVector3& gravity) {
    movers_.clear();
    sources_.clear();
    obstacles_.Restart();
    for (auto [entity, transform, collider] : frame.Filter<Transform3D, PhysicsCollider3D>().Without<PhysicsBody3D>()) {
      if (IsSolid(collider)) obstacles_.Add(entity, transform, collider);
    }
    // Culled bodies are passed over whole: they don't move, don't serve as obstacles and keep
    // their force and torque. The others lose both, even a kinematic body that made no use of
    // them.
    for (auto [entity, transform, body] : frame.Filter<Transform3D, PhysicsBody3D>().SkipCulled()) {
      GatherBody(entity, transform, body, frame.TryGet<PhysicsCollider3D>(entity), gravity);
      body.ClearForce();
      body.ClearTorque();
    }
  }

  void GatherBody(EntityRef entity, Transform3D& transform, PhysicsBody3D& body, const PhysicsCollider3D* collider,
                  const FPVector3& gravity) {
    // Repeated in every tick, so that a changed shape takes effect. It has to come before the
    // centre is worked out below.
    if (collider) body.FitTo(collider->Shape);
    const bool solid = collider && IsSolid(*collider);
    if (body.IsKinematic || (solid && collider->Shape.Type != Shape3DType::Sphere)) {
      if (solid) obstacles_.Add(entity, transform, *collider);
      return;
    }

    Accelerate(body, gravity);
    const FPVector3 center = transform.Position + OffsetOfCenter(transform, body);
    // The velocity already includes this tick's acceleration when it moves the centre.
    if (!solid) return Advance(transform, body, center + Scaled(body.Velocity, kDeltaTime));
    movers_.push_back({SurfaceOf(entity, *collider), center, body.Velocity, body.AngularVelocity,
                       collider->Shape.BroadRadius, body.Mass});
    // `WriteBack` pairs the two lists by index, so an entry in one needs its partner in the other.
    sources_.push_back({&transform, &body});
  }

  void WriteBack() {
    for (size_t index = 0; index < movers_.size(); ++index) {
      const Mover& mover = movers_[index];
      PhysicsBody3D& body = *sources_[index].Body;
      body.Velocity = mover.Velocity;
      body.AngularVelocity = mover.AngularVelocity;
      Advance(*sources_[index].Transform, body, mover.Center);
    }
  }

  std::vector<Mover> movers_;
  std::vector<Source> sources_;
  Obstacles obstacles_;
  Stepper stepper_;
  CollisionReporter reporter_;
};

PhysicsSystem3D::PhysicsSystem3D() : workspace_(std::make_unique<Workspace>()) {}

PhysicsSystem3D::~PhysicsSystem3D() = default;

// Indexing the map takes too long to leave for the first tick.
void PhysicsSystem3D::OnInit(Frame& frame) { StaticWorld::Of(frame); }

void PhysicsSystem3D::Update(Frame& frame) { workspace_->Step(frame); }

void CullingSystem3D::Update(Frame& frame) {
  if (frame.IsVerified()) return;
  const std::optional<PredictionArea>& area = frame.Context().PredictionArea;
  const auto cull = [&](EntityRef entity, const FPVector3& position) {
    // Without an area this clears the mark, so entities culled earlier come back. Comparing
    // squares avoids a root; an entity exactly on the edge stays in.
    frame.SetCulled(entity, area && (position - area->Center).SqrMagnitude() > area->Radius * area->Radius);
  };
  for (const auto [entity, transform, body] : frame.Filter<Transform3D, PhysicsBody3D>()) {
    cull(entity, transform.Position);
  }
  for (const auto [entity, transform] : frame.Filter<Transform3D>().Without<PhysicsBody3D, PhysicsCollider3D>()) {
    cull(entity, transform.Position);
  }
}

}  // namespace tandemere::lockstep
