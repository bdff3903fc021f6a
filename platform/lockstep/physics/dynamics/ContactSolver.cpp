#include "platform/lockstep/physics/dynamics/ContactSolver.h"

#include <algorithm>

#include "platform/lockstep/ecs/Frame.h"
#include "platform/lockstep/ecs/System.h"
#include "platform/lockstep/physics/geometry/Solid.h"

namespace tandemere::lockstep {
namespace {

constexpr int kMaxIterations = 8;
/// A change this small is not worth solving a body's other contacts again for.
constexpr FP kNegligible = FP::FromRaw(16);
/// Slower collisions don't bounce, so that a ball settles.
constexpr FP kMinBounceSpeed = 0.5_fp;
/// Deep overlaps are undone over several steps.
constexpr FP kMaxPush = 0.2_fp;
/// A solid sphere's inertia is 2/5 m r^2, so a tangential impulse that moves its centre by 1 spins its surface by 5/2.
constexpr FP kSpinPerSlide = 2.5_fp;

FPVector3 RelativeVelocity(const Contact& contact) {
  return contact.B != nullptr ? contact.A->Velocity - contact.B->Velocity : contact.A->Velocity;
}

/// Splits a relative change between the two sides, the lighter taking more of it.
void Share(const Contact& contact, FPVector3 Mover::*quantity, const FPVector3& change) {
  if (contact.B == nullptr) {
    contact.A->*quantity += change;
    return;
  }
  const FPVector3 of_a = Scaled(change, contact.ShareOfA);
  contact.A->*quantity += of_a;
  contact.B->*quantity += of_a - change;
}

// Each of the next three returns whether it made a change that the bodies' other contacts should hear of.

bool SolveNormal(Contact& contact) {
  const FP shortfall = contact.MinSeparationSpeed - FPVector3::Dot(RelativeVelocity(contact), contact.Normal);
  const FP impulse = FPMath::Max(shortfall, -contact.NormalImpulse);
  contact.NormalImpulse += impulse;
  Share(contact, &Mover::Velocity, Scaled(contact.Normal, impulse));
  return FPMath::Abs(impulse) > kNegligible;
}

bool SolveFriction(Contact& contact) {
  const FP friction = FPMath::Min(contact.A->Owner.Friction, contact.Other->Friction);
  if (friction <= 0) return false;

  FPVector3 rim_speed = Scaled(contact.A->AngularVelocity, contact.A->Radius);
  if (contact.B != nullptr) rim_speed += Scaled(contact.B->AngularVelocity, contact.B->Radius);
  const FPVector3 at_point = RelativeVelocity(contact) - FPVector3::Cross(rim_speed, contact.Normal);
  const FPVector3 slip = at_point - Scaled(contact.Normal, FPVector3::Dot(at_point, contact.Normal));

  FPVector3 total = contact.FrictionImpulse - Scaled(slip, 1 / (1 + kSpinPerSlide));
  const FP limit = friction * contact.NormalImpulse;
  if (total.Magnitude() > limit) total = Scaled(total.Normalized(), limit);
  const FPVector3 impulse = total - contact.FrictionImpulse;
  contact.FrictionImpulse = total;

  Share(contact, &Mover::Velocity, impulse);
  const FPVector3 spin = FPVector3::Cross(impulse, contact.Normal * kSpinPerSlide);
  contact.A->AngularVelocity += Scaled(spin, contact.ShareOfA / contact.A->Radius);
  if (contact.B != nullptr) contact.B->AngularVelocity += Scaled(spin, (1 - contact.ShareOfA) / contact.B->Radius);
  const FPVector3 size = impulse.Abs();
  return size.X + size.Y + size.Z > kNegligible;
}

bool SolveOverlap(const Contact& contact) {
  const FPVector3 pushed = contact.B != nullptr ? contact.A->Push - contact.B->Push : contact.A->Push;
  const FP shortfall = FPMath::Min(-contact.Gap, kMaxPush) - FPVector3::Dot(pushed, contact.Normal);
  if (shortfall <= kNegligible) return false;
  Share(contact, &Mover::Push, Scaled(contact.Normal, shortfall));
  return true;
}

bool IsStale(const Contact& contact) {
  return contact.A->ChangedAt > contact.SolvedAt || (contact.B != nullptr && contact.B->ChangedAt > contact.SolvedAt);
}

}  // namespace

ContactSolver::ContactSolver(FP delta_time, const FPVector3& gravity)
    : steps_per_second_(1 / delta_time), gravity_per_step_(Scaled(gravity, delta_time)) {}

void ContactSolver::Restrain(std::span<Contact> contacts) {
  for (Contact& contact : contacts) {
    Prepare(contact);
    contact.MinSeparationSpeed = -(FPMath::Max(contact.Gap, 0) * steps_per_second_);
  }
  Iterate(contacts);
}

void ContactSolver::Rebound(std::span<Contact> contacts) {
  for (Contact& contact : contacts) {
    if (contact.NormalImpulse <= 0 || contact.MinSeparationSpeed == contact.BounceSpeed) continue;
    contact.MinSeparationSpeed = contact.BounceSpeed;
    contact.SolvedAt = 0;
  }
  Iterate(contacts);
}

void ContactSolver::Strike(Contact& contact) {
  Prepare(contact);
  contact.MinSeparationSpeed = contact.BounceSpeed;
  Solve(contact);
}

void ContactSolver::Prepare(Contact& contact) const {
  FP approach = -FPVector3::Dot(RelativeVelocity(contact), contact.Normal);
  if (contact.B != nullptr) {
    contact.ShareOfA = contact.B->Mass / (contact.A->Mass + contact.B->Mass);
  } else {
    // Returning this step's gravity as well would keep a lively ball hopping for ever.
    approach -= FPMath::Max(0, -FPVector3::Dot(gravity_per_step_, contact.Normal));
  }
  if (approach < kMinBounceSpeed) return;
  contact.BounceSpeed = approach * FPMath::Max(contact.A->Owner.Restitution, contact.Other->Restitution);
}

void ContactSolver::Iterate(std::span<Contact> contacts) {
  // Only contacts whose bodies have changed are solved again, so a lone walker costs one pass however big the crowd.
  for (int iteration = 0; iteration < kMaxIterations; ++iteration) {
    const uint32_t clock_before = clock_;
    for (Contact& contact : contacts) {
      if (IsStale(contact)) Solve(contact);
    }
    if (clock_ == clock_before) return;
  }
}

void ContactSolver::Solve(Contact& contact) {
  const bool pressed = SolveNormal(contact);
  const bool rubbed = SolveFriction(contact);
  const bool pushed = SolveOverlap(contact);
  if (pressed || rubbed || pushed) {
    contact.A->ChangedAt = ++clock_;
    if (contact.B != nullptr) contact.B->ChangedAt = clock_;
  }
  contact.SolvedAt = clock_;
}

namespace {

/// Enough for a full room in one huddle, so that the lists don't grow in play.
constexpr size_t kUsualSides = 1024;
constexpr size_t kUsualPoints = 16;

uint64_t PairKey(const Surface& self, const Surface& other) {
  const uint32_t other_place = other.StaticIndex >= 0 ? static_cast<uint32_t>(other.StaticIndex)
                                                      : static_cast<uint32_t>(other.Entity.Index) | uint32_t{1} << 31;
  return uint64_t{static_cast<uint32_t>(self.Entity.Index)} << 32 | other_place;
}

ContactPoint3D PointOf(const Contact& contact, bool seen_from_a) {
  // The point lies on the sphere of whoever is told, if that is one, straight against the normal from its centre.
  if (!seen_from_a && contact.B)
    return {contact.B->Center + Scaled(contact.Normal, contact.B->Radius), -contact.Normal};
  return {contact.A->Center - Scaled(contact.Normal, contact.A->Radius),
          seen_from_a ? contact.Normal : -contact.Normal};
}

}  // namespace

CollisionReporter::CollisionReporter() {
  sides_.reserve(kUsualSides);
  points_.reserve(kUsualPoints);
}

void CollisionReporter::Report(Frame& frame, std::span<const Contact> contacts) {
  sides_.clear();
  for (uint32_t index = 0; index < contacts.size(); ++index) {
    const Surface& a = contacts[index].A->Owner;
    const Surface& b = *contacts[index].Other;
    if (a.ReportsCollisions) sides_.push_back({PairKey(a, b), index, true});
    if (b.ReportsCollisions) sides_.push_back({PairKey(b, a), index, false});
  }
  std::sort(sides_.begin(), sides_.end());

  for (auto side = sides_.begin(); side != sides_.end();) {
    const Side first = *side;
    points_.clear();
    for (; side != sides_.end() && side->Pair == first.Pair; ++side) {
      points_.push_back(PointOf(contacts[side->ContactIndex], side->IsA));
    }
    const Surface& a = contacts[first.ContactIndex].A->Owner;
    const Surface& b = *contacts[first.ContactIndex].Other;
    Raise(frame, first.IsA ? a : b, first.IsA ? b : a);
  }
}

void CollisionReporter::Raise(Frame& frame, const Surface& self, const Surface& other) const {
  if (!frame.Exists(self.Entity) || (other.Entity.IsValid() && !frame.Exists(other.Entity))) return;
  const CollisionInfo3D info{self.Entity, other.Entity, other.StaticIndex, points_};
  frame.Notify<ISignalOnCollision3D>(&ISignalOnCollision3D::OnCollision3D, info);
}

}  // namespace tandemere::lockstep
