/*
 * Groups a step's contacts by who is told about whom and raises one signal for each such pair.
 * Every contact yields up to two sides, one for each surface that asks for reports; sorting them
 * brings the contacts of a pair together, and their points are gathered into a reused list that
 * goes out with the signal.
 */
#include "platform/lockstep/physics/dynamics/CollisionReporter.h"

#include <algorithm>

#include "platform/lockstep/ecs/Frame.h"
#include "platform/lockstep/ecs/System.h"
#include "platform/lockstep/physics/geometry/Solid.h"

namespace tandemere::lockstep {
namespace {

/// Enough for a full room in one huddle, so that the lists don't grow in play.
constexpr size_t kUsualSides = 1024;
constexpr size_t kUsualPoints = 16;

// The receiver's index fills the high half, so it sorts first. The top bit of the low half marks
// entities: static 7 gives 7 and entity 2 gives 0x80000002, so statics precede entities.
uint64_t PairKey(const Surface& self, const Surface& other) {
  const uint32_t other_place = other.StaticIndex >= 0 ? static_cast<uint32_t>(other.StaticIndex)
                                                      : static_cast<uint32_t>(other.Entity.Index) | uint32_t{1} << 31;
  return uint64_t{static_cast<uint32_t>(self.Entity.Index)} << 32 | other_place;
}

// Scenery has no sphere, so when it is the one told, it gets the point on A's sphere with the
// normal reversed.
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
  // Ties on the pair fall back to the contact index, so points keep the order of the contacts.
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
  // Checked anew for each signal, since an earlier receiver may have destroyed an entity. Scenery
  // without a valid entity skips the second test.
  if (!frame.Exists(self.Entity) || (other.Entity.IsValid() && !frame.Exists(other.Entity))) return;
  const CollisionInfo3D info{self.Entity, other.Entity, other.StaticIndex, points_};
  frame.Notify<ISignalOnCollision3D>(&ISignalOnCollision3D::OnCollision3D, info);
}

}  // namespace tandemere::lockstep
