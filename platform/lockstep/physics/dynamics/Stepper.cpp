#include "platform/lockstep/physics/dynamics/Stepper.h"

#include <algorithm>

#include "platform/lockstep/physics/geometry/Solid.h"

namespace tandemere::lockstep {
namespace {

using geometry::Proximity;

/// Surfaces this near count as touching.
constexpr FP kTouchMargin = 0.02_fp;
/// An edge that stands no prouder than this from a surface being touched is a seam in that surface.
constexpr FP kSeamHeight = 0.004_fp;
/// Moves are swept with a sphere this much smaller, which therefore glides over seams.
constexpr FP kSweepInset = 0.006_fp;
/// Room for the solver to lengthen a move before the scenery must be searched again.
constexpr FP kSpareRange = 0.05_fp;
/// A move that is deflected this often in one step is wedged in a corner and ends there.
constexpr int kMaxDeflections = 4;

/// Enough for a full room in one huddle, so that the lists don't grow in play.
constexpr size_t kUsualMovers = 128;
constexpr size_t kUsualContactsPerMover = 8;

/// Never less than the length, and needs no square root.
FP LengthBound(const FPVector3& vector) {
  const FPVector3 size = vector.Abs();
  return size.X + size.Y + size.Z;
}

/// Whether the spot of `edge` is no higher than the plane of `cover`, which then keeps the sphere off it.
bool IsCoveredBy(const Proximity& edge, const Proximity& cover) {
  return cover.Distance - edge.Distance * FPVector3::Dot(edge.Normal, cover.Normal) <= kSeamHeight;
}

/// The way in which two spheres part that are in the very same place, as joiners at one spawn point are. It is level,
/// or one would be left balancing on the other, and it differs between entities, so that many make a huddle and not a
/// row.
FPVector3 PartingDirection(const Mover& mover) {
  constexpr FP kGoldenAngle = 2.39996_fp;
  const FP angle = kGoldenAngle * mover.Owner.Entity.Index;
  return {FPMath::Cos(angle), 0, FPMath::Sin(angle)};
}

}  // namespace

Stepper::Stepper() {
  trips_.reserve(kUsualMovers);
  from_left_.reserve(kUsualMovers);
  neighbors_.reserve(kUsualMovers * kUsualContactsPerMover);
  contacts_.reserve(kUsualMovers * kUsualContactsPerMover);
}

std::span<const Contact> Stepper::Step(std::span<Mover> movers, const Surroundings& surroundings, FP delta_time,
                                       const FPVector3& gravity) {
  trips_.clear();
  neighbors_.clear();
  contacts_.clear();
  for (Mover& mover : movers) trips_.emplace_back(Trip{&mover}).Plan(Scaled(mover.Velocity, delta_time));

  // Contacts with scenery come last and so have the last word: a crowd can't press anyone into a wall.
  FindContactsAmongMovers();
  for (Trip& trip : trips_) {
    FindNeighbors(trip, surroundings);
    AddContactsWithScenery(trip);
  }

  ContactSolver solver(delta_time, gravity);
  solver.Restrain(contacts_);
  for (Trip& trip : trips_) {
    trip.Move = Scaled(trip.Body->Velocity, delta_time) + trip.Body->Push;
    if (LengthBound(trip.Move) <= trip.Range) continue;
    trip.Plan(trip.Move);
    FindNeighbors(trip, surroundings);
  }
  solver.Rebound(contacts_);
  std::erase_if(contacts_,
                [](const Contact& contact) { return contact.Gap > kTouchMargin && contact.NormalImpulse <= 0; });

  for (const Trip& trip : trips_) Travel(trip, solver);
  return contacts_;
}

void Stepper::Trip::Plan(const FPVector3& move) {
  Move = move;
  Range = LengthBound(move) + kSpareRange;
  Bounds = Aabb::Around(Body->Center, Body->Radius + kTouchMargin + Range);
}

void Stepper::FindContactsAmongMovers() {
  from_left_.clear();
  for (const Trip& trip : trips_) from_left_.emplace_back(trip.Bounds.Min.X.Raw, from_left_.size());
  std::sort(from_left_.begin(), from_left_.end());

  for (auto first = from_left_.begin(); first != from_left_.end(); ++first) {
    const Trip& a = trips_[first->second];
    for (auto second = first + 1; second != from_left_.end() && second->first <= a.Bounds.Max.X.Raw; ++second) {
      const Trip& b = trips_[second->second];
      if (a.Bounds.Overlaps(b.Bounds)) AddContactIfMeeting(a, b);
    }
  }
}

void Stepper::AddContactIfMeeting(const Trip& a, const Trip& b) {
  const geometry::Sphere other{b.Body->Center, b.Body->Radius};
  const Proximity nearest = geometry::Nearest(other, a.Body->Center);
  const FPVector3 apart = a.Body->Center - other.Center;
  const bool coincide = LengthBound(apart) <= kTouchMargin;
  FPVector3 normal = coincide ? PartingDirection(*a.Body) : nearest.Normal;
  FP gap = nearest.Distance - a.Body->Radius;
  if (gap > kTouchMargin) {
    // Still apart: hold them at the plane on which they will meet, if they will, so that a near miss stays a miss.
    const FPVector3 move = a.Move - b.Move;
    if (gap + FPVector3::Dot(move, normal) > 0) return;
    const auto impact = geometry::Sweep(other, geometry::Path::Along(a.Body->Center, move, a.Body->Radius));
    if (!impact) return;
    normal = impact->Normal;
    gap = FPVector3::Dot(apart, normal) - a.Body->Radius - other.Radius;
  }
  contacts_.push_back({.A = a.Body, .B = b.Body, .Other = &b.Body->Owner, .Normal = normal, .Gap = gap});
}

void Stepper::FindNeighbors(Trip& trip, const Surroundings& surroundings) {
  const FPVector3& center = trip.Body->Center;
  trip.FirstNeighbor = neighbors_.size();
  for (const Scenery* scenery : surroundings) {
    scenery->Search(trip.Bounds, Scenery::kAllLayers, [&](const Scenery::Piece& piece) {
      if (piece.Owner.IsTrigger || geometry::IsBehind(piece.Solid, center)) return;
      neighbors_.push_back({&piece, geometry::Nearest(piece.Solid, center)});
    });
  }
  trip.NeighborCount = neighbors_.size() - trip.FirstNeighbor;
}

void Stepper::AddContactsWithScenery(const Trip& trip) {
  const std::span<const Neighbor> neighbors = NeighborsOf(trip);
  const auto touches = [&](const Neighbor& each) { return each.Nearest.Distance <= trip.Body->Radius + kTouchMargin; };
  // Faces outrank edges and nearer edges outrank farther ones, so of the edges that cover each other one remains.
  const auto rank = [](const Neighbor& each) { return std::tuple(!each.Nearest.OnFace, each.Nearest.Distance, &each); };
  const auto is_seam = [&](const Neighbor& edge) {
    return std::ranges::any_of(neighbors, [&](const Neighbor& cover) {
      return touches(cover) && rank(cover) < rank(edge) && IsCoveredBy(edge.Nearest, cover.Nearest);
    });
  };

  for (const Neighbor& neighbor : neighbors) {
    if (!touches(neighbor) || (!neighbor.Nearest.OnFace && is_seam(neighbor))) continue;
    contacts_.push_back({.A = trip.Body,
                         .Other = &neighbor.Piece->Owner,
                         .Normal = neighbor.Nearest.Normal,
                         .Gap = neighbor.Nearest.Distance - trip.Body->Radius});
  }
}

void Stepper::Travel(const Trip& trip, ContactSolver& solver) {
  Mover& mover = *trip.Body;
  // A sphere that has sunk into a floor is swept by the part of it that hasn't, or it would trip on the next seam.
  FP free_radius = mover.Radius;
  for (const Neighbor& neighbor : NeighborsOf(trip)) free_radius = FPMath::Min(free_radius, neighbor.Nearest.Distance);
  const FP radius = FPMath::Max(free_radius - kSweepInset, 0);

  FPVector3 traveled;
  FPVector3 remaining = trip.Move;
  for (int deflections = 0; deflections < kMaxDeflections; ++deflections) {
    const std::optional<Obstruction> obstruction = FirstObstruction(trip, traveled, remaining, radius);
    if (!obstruction) {
      traveled += remaining;
      break;
    }
    const auto& [distance, normal] = obstruction->Impact;
    Contact& contact = contacts_.emplace_back(Contact{.A = &mover, .Other = obstruction->Owner, .Normal = normal});
    const FP approach = -FPVector3::Dot(mover.Velocity, normal);
    solver.Strike(contact);

    const FPVector3 leg = Scaled(remaining.Normalized(), distance);
    traveled += leg + Scaled(normal, kSweepInset);
    remaining -= leg;
    const FP blocked = -FPVector3::Dot(remaining, normal);
    remaining += Scaled(normal, FPMath::Max(blocked - kSweepInset, 0) * contact.BounceSpeed / approach + blocked);
  }
  mover.Center += traveled;
}

std::optional<Stepper::Obstruction> Stepper::FirstObstruction(const Trip& trip, const FPVector3& traveled,
                                                              const FPVector3& move, FP radius) const {
  std::optional<Obstruction> first;
  for (const auto& [piece, nearest] : NeighborsOf(trip)) {
    // Nearly every move stays in front of the plane at the nearest spot and needs no sweep.
    const FP lowest =
        FPMath::Min(FPVector3::Dot(traveled, nearest.Normal), FPVector3::Dot(traveled + move, nearest.Normal));
    if (nearest.Distance + lowest > radius) continue;

    const auto impact =
        geometry::Sweep(piece->Solid, geometry::Path::Along(trip.Body->Center + traveled, move, radius));
    if (!impact || FPVector3::Dot(move, impact->Normal) >= 0) continue;
    if (!first || impact->Distance < first->Impact.Distance) first = {&piece->Owner, *impact};
  }
  return first;
}

std::span<const Stepper::Neighbor> Stepper::NeighborsOf(const Trip& trip) const {
  return std::span(neighbors_).subspan(trip.FirstNeighbor, trip.NeighborCount);
}

}  // namespace tandemere::lockstep
