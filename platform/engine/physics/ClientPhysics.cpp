/*
 * Casts rays and spheres against colliders, and tells triggers what enters and leaves them.
 * Colliders join and leave the list as they are enabled and disabled, and yield their shape in the
 * world on demand. Casts move a sphere forward until it touches, and keep the nearest hits in a
 * buffer that the caller owns. Each physics step first compares the triggers' overlaps with what
 * they remember in `inside_`, and raises the differences afterwards.
 */
#include "platform/engine/physics/ClientPhysics.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/engine/render/MeshRenderer.h"

namespace tandemere::engine {

namespace {

/// Surfaces nearer than this touch. It is well above the rounding error of positions a few hundred units out.
constexpr float kTouchDistance = 2e-4f;
// A cast that hasn't closed its gap after so many steps counts as a miss.
constexpr int kMaxCastSteps = 32;
// Each step keeps two thirds of the segment, so 28 of them narrow it to about 0.00001 of its
// length.
constexpr int kSegmentSearchSteps = 28;

// Every shape is a convex core plus a thickness, so one cast and one overlap test serve them all.

Vec3 NearestOnSegment(const Vec3& a, const Vec3& b, const Vec3& point) {
  const Vec3 along = b - a;
  const float length_squared = glm::dot(along, along);
  // A sphere is a capsule whose ends coincide; the division below would be 0 / 0 for it.
  if (length_squared == 0) return a;
  return a + along * std::clamp(glm::dot(point - a, along) / length_squared, 0.0f, 1.0f);
}

Vec3 NearestOnCore(const CapsuleShape& capsule, const Vec3& point) {
  return NearestOnSegment(capsule.A, capsule.B, point);
}

Vec3 NearestOnCore(const BoxShape& box, const Vec3& point) {
  // The conjugate of a unit quaternion is its inverse, so this takes the point into the box's own
  // axes. A point inside passes the clamp unchanged and has distance 0.
  const Vec3 local = glm::conjugate(box.Rotation) * (point - box.Center);
  return box.Center + box.Rotation * glm::clamp(local, -box.HalfSize, box.HalfSize);
}

Vec3 NearestOnCore(const TriangleShape& triangle, const Vec3& point) {
  const Vec3 normal = glm::cross(triangle.B - triangle.A, triangle.C - triangle.A);
  const auto within_edge = [&](const Vec3& from, const Vec3& to) {
    // Reversing the corners flips both the normal and the cross product, so the winding doesn't
    // matter. A triangle without area has a zero normal and fails this strict test, which keeps
    // the division below from meeting zero.
    return glm::dot(glm::cross(to - from, point - from), normal) > 0;
  };
  if (within_edge(triangle.A, triangle.B) && within_edge(triangle.B, triangle.C) &&
      within_edge(triangle.C, triangle.A)) {
    // The normal isn't of unit length, hence the division by its square.
    return point - normal * (glm::dot(point - triangle.A, normal) / glm::dot(normal, normal));
  }
  const auto nearer = [&](const Vec3& a, const Vec3& b) {
    return glm::dot(a - point, a - point) < glm::dot(b - point, b - point);
  };
  return std::min({NearestOnSegment(triangle.A, triangle.B, point), NearestOnSegment(triangle.B, triangle.C, point),
                   NearestOnSegment(triangle.C, triangle.A, point)},
                  nearer);
}

float Thickness(const CapsuleShape& capsule) { return capsule.Radius; }
float Thickness(const BoxShape&) { return 0; }
float Thickness(const TriangleShape&) { return 0; }

/// Advances the sphere to the plane that separates it from the shape, until no gap is left. A convex shape lies wholly
/// behind that plane, so no step can pass through it.
template <class Shape>
std::optional<Contact> CastAgainst(const Sweep& sweep, const Shape& shape) {
  const float thickness = Thickness(shape);
  float travelled = 0;
  Vec3 normal{0};
  for (int step = 0; step < kMaxCastSteps; ++step) {
    const Vec3 center = sweep.Origin + sweep.Direction * travelled;
    const Vec3 nearest = NearestOnCore(shape, center);
    const float distance = glm::distance(center, nearest);
    // A ray ends on the core itself, where the offset is only noise; the last plane's normal stands then.
    if (distance > kTouchDistance) normal = (center - nearest) / distance;

    // A sphere of radius 0.5 heading straight for a ball of radius 1, whose centre is 5 away, has
    // a gap of 3.5. It moves by 3.5 and touches on the next step.
    const float gap = distance - thickness - sweep.Radius;
    if (gap <= kTouchDistance) {
      // A sweep that begins in contact reports no hit with that shape.
      if (step == 0) return std::nullopt;
      return Contact{nearest + normal * thickness, normal, travelled};
    }
    // The gap closes by this much for each unit travelled: at 60 degrees to the normal it is 0.5,
    // and a gap of 1 allows a move of 2. At zero or less the sweep runs along the plane or away
    // from it and can't arrive.
    const float approach = -glm::dot(normal, sweep.Direction);
    if (approach <= 0) return std::nullopt;
    travelled += gap / approach;
    // Written as a negation so that a NaN also ends the cast.
    if (!(travelled <= sweep.MaxDistance)) return std::nullopt;
  }
  return std::nullopt;
}

/// Distance to a convex shape has a single minimum along a segment, so a ternary search finds it.
template <class Shape>
bool OverlapCapsule(const CapsuleShape& capsule, const Shape& shape) {
  const auto distance_at = [&](float along) {
    const Vec3 point = glm::mix(capsule.A, capsule.B, along);
    return glm::distance(point, NearestOnCore(shape, point));
  };
  const float reach = capsule.Radius + Thickness(shape) + kTouchDistance;
  // Moving along the segment changes the distance by no more than the length moved. With 2 from
  // the middle, half a length of 1 and a reach of 0.5, no point can touch, and the search is
  // spared.
  if (distance_at(0.5f) > reach + glm::distance(capsule.A, capsule.B) / 2) return false;

  float low = 0;
  float high = 1;
  for (int step = 0; step < kSegmentSearchSteps; ++step) {
    const float third = (high - low) / 3;
    // The minimum can't lie in the outer third on the side of the greater distance, so that third
    // is dropped.
    if (distance_at(low + third) < distance_at(high - third)) {
      high -= third;
    } else {
      low += third;
    }
  }
  return distance_at(low) <= reach;
}

bool OverlapShapes(const CapsuleShape& a, const CapsuleShape& b) { return OverlapCapsule(a, b); }
bool OverlapShapes(const CapsuleShape& a, const BoxShape& b) { return OverlapCapsule(a, b); }
bool OverlapShapes(const BoxShape& a, const CapsuleShape& b) { return OverlapCapsule(b, a); }

/// Two boxes are apart exactly when a face normal or the cross product of two edges separates them.
bool OverlapShapes(const BoxShape& a, const BoxShape& b) {
  const glm::mat3 a_axes = glm::mat3_cast(a.Rotation);
  const glm::mat3 b_axes = glm::mat3_cast(b.Rotation);
  const auto separates = [&](const Vec3& axis) {
    // A vector times a matrix gives the dot product with each column, here the axis measured along
    // the box's own axes. Weighted by the half sizes, they add up to the box's half width along
    // the axis. Two unit boxes 1.2 apart along x are separated, as 1.2 exceeds 0.5 + 0.5.
    const float reach = glm::dot(glm::abs(axis * a_axes), a.HalfSize) + glm::dot(glm::abs(axis * b_axes), b.HalfSize);
    return std::abs(glm::dot(axis, b.Center - a.Center)) > reach + kTouchDistance;
  };
  for (int i = 0; i < 3; ++i) {
    if (separates(a_axes[i]) || separates(b_axes[i])) return false;
    for (int j = 0; j < 3; ++j) {
      // Parallel edges give a cross product of about zero. Both sides then vanish but for the
      // touch distance, so such an axis separates nothing.
      if (separates(glm::cross(a_axes[i], b_axes[j]))) return false;
    }
  }
  return true;
}

}  // namespace

std::optional<Contact> Cast(const Sweep& sweep, const Volume& volume) {
  return std::visit([&](const auto& shape) { return CastAgainst(sweep, shape); }, volume);
}

std::optional<Contact> Cast(const Sweep& sweep, const TriangleShape& triangle) { return CastAgainst(sweep, triangle); }

bool Reaches(const Sweep& sweep, const BoxShape& box) {
  // `CastAgainst` returns nothing for a sweep that starts in contact, so that case is asked for
  // separately.
  const bool starts_inside =
      glm::distance(sweep.Origin, NearestOnCore(box, sweep.Origin)) - sweep.Radius <= kTouchDistance;
  return starts_inside || CastAgainst(sweep, box).has_value();
}

bool Overlap(const Volume& a, const Volume& b) {
  return std::visit([](const auto& first, const auto& second) { return OverlapShapes(first, second); }, a, b);
}

void Collider::Describe(Fields<Collider>& fields) { fields.Authored("isTrigger", &Collider::IsTrigger); }

void Collider::OnEnable() { GetEngine().Get<ClientPhysics>().Add(*this); }

void Collider::OnDisable() { GetEngine().Get<ClientPhysics>().Remove(*this); }

// `value()` throws on an empty volume, so a collider that may have none has to override this
// method.
std::optional<Contact> Collider::CastAgainst(const Sweep& sweep) const { return Cast(sweep, WorldVolume().value()); }

void BoxCollider::Describe(Fields<BoxCollider>& fields) {
  fields.Inherit<Collider>();
  fields.Authored("center", &BoxCollider::Center);
  fields.Authored("size", &BoxCollider::Size);
}

std::optional<Volume> BoxCollider::WorldVolume() const {
  // A mirrored object has a negative scale, and a negative half size would turn the limits of the
  // clamp in `NearestOnCore` around. A size of 2 at a scale of -3 gives a half size of 3.
  return BoxShape{Object().ToWorld(Center), glm::abs(Size * Object().WorldScale()) / 2.0f, Object().Rotation()};
}

void SphereCollider::Describe(Fields<SphereCollider>& fields) {
  fields.Inherit<Collider>();
  fields.Authored("center", &SphereCollider::Center);
  fields.Authored("radius", &SphereCollider::Radius);
}

std::optional<Volume> SphereCollider::WorldVolume() const {
  const Vec3 center = Object().ToWorld(Center);
  const Vec3 scale = glm::abs(Object().WorldScale());
  // A sphere stays round under an uneven scale and takes the largest factor: (1, 3, 2) triples the
  // radius.
  return CapsuleShape{center, center, Radius * std::max({scale.x, scale.y, scale.z})};
}

void CapsuleCollider::Describe(Fields<CapsuleCollider>& fields) {
  fields.Inherit<Collider>();
  fields.Authored("center", &CapsuleCollider::Center);
  fields.Authored("radius", &CapsuleCollider::Radius);
  fields.Authored("height", &CapsuleCollider::Height);
}

std::optional<Volume> CapsuleCollider::WorldVolume() const {
  const Vec3 center = Object().ToWorld(Center);
  const Vec3 scale = glm::abs(Object().WorldScale());
  const float radius = Radius * std::max(scale.x, scale.z);
  // `Height` includes the round ends: a height of 2 and a radius of 0.5 leave 0.5 on either side
  // of the centre for the core. If the ends alone are taller than the height, the core shrinks to
  // a point and the capsule is a sphere.
  const Vec3 half_axis = Object().Up() * std::max(0.0f, Height * scale.y / 2 - radius);
  return CapsuleShape{center - half_axis, center + half_axis, radius};
}

void MeshCollider::Describe(Fields<MeshCollider>& fields) { fields.Authored("mesh", &MeshCollider::Shape); }

const Mesh* MeshCollider::FindMesh() const {
  // A mesh set on the collider goes before the one that the object draws.
  if (Shape) return Shape.get();
  const auto* renderer = Object().Get<MeshRenderer>();
  return renderer ? renderer->GetMesh().get() : nullptr;
}

std::optional<Contact> MeshCollider::CastAgainst(const Sweep& sweep) const {
  const Mesh* mesh = FindMesh();
  if (!mesh) return std::nullopt;
  const Mat4& to_world = Object().LocalToWorld();
  const Bounds bounds = mesh->GetBounds().Transformed(to_world);
  // One test against the box around the mesh spares the walk over its triangles.
  if (!Reaches(sweep, {bounds.Center, bounds.Extents})) return std::nullopt;

  const MeshData& data = mesh->Data();
  // The triangles go to the world, rather than the sweep to the mesh, because an uneven scale
  // would turn the swept sphere into an ellipsoid.
  const auto corner = [&](size_t index) { return TransformPoint(to_world, data.Positions[data.Indices[index]]); };
  Sweep shortened = sweep;
  std::optional<Contact> nearest;
  // Adding to `first` instead of subtracting from the unsigned size keeps an empty mesh from
  // wrapping around. One or two leftover indices are ignored.
  for (size_t first = 0; first + 2 < data.Indices.size(); first += 3) {
    if (const auto contact = Cast(shortened, TriangleShape{corner(first), corner(first + 1), corner(first + 2)})) {
      nearest = contact;
      // From here on a triangle has to be at least as near to count, so the last contact found is
      // the nearest.
      shortened.MaxDistance = contact->Distance;
    }
  }
  return nearest;
}

namespace {

bool Contains(const std::vector<Collider*>& colliders, const Collider* collider) {
  return std::ranges::find(colliders, collider) != colliders.end();
}

}  // namespace

ClientPhysics::ClientPhysics(Engine& engine) : each_step_(engine.At(Stage::PhysicsStep, [this] { StepTriggers(); })) {}

std::optional<CastHit> ClientPhysics::Raycast(const Ray& ray, float max_distance, LayerMask layers) const {
  return SphereCast(ray, 0, max_distance, layers);
}

std::optional<CastHit> ClientPhysics::SphereCast(const Ray& ray, float radius, float max_distance,
                                                 LayerMask layers) const {
  CastHit hit;
  const Sweep sweep{ray.Origin, Normalized(ray.Direction), std::max(radius, 0.0f), max_distance};
  // A buffer of one keeps just the nearest hit.
  if (CastAll(sweep, layers, {&hit, 1}).empty()) return std::nullopt;
  return hit;
}

std::span<CastHit> ClientPhysics::RaycastAll(const Ray& ray, float max_distance, LayerMask layers,
                                             std::span<CastHit> buffer) const {
  return CastAll({ray.Origin, Normalized(ray.Direction), 0, max_distance}, layers, buffer);
}

// Triggers are hit like any other collider. The result is the filled front part of `buffer`,
// nearest first; when there are more hits than room, the farthest are dropped.
std::span<CastHit> ClientPhysics::CastAll(const Sweep& sweep, LayerMask layers, std::span<CastHit> buffer) const {
  size_t count = 0;
  for (Collider* collider : colliders_) {
    if (!layers.Contains(collider->Object().Layer())) continue;
    const std::optional<Contact> contact = collider->CastAgainst(sweep);
    if (!contact) continue;
    // Hits at equal distance keep the order in which they were found. The place is the buffer's
    // end when the buffer is full of hits no farther than this one, or has no room at all.
    const auto place = std::ranges::upper_bound(buffer.first(count), contact->Distance, {}, &CastHit::Distance);
    if (place == buffer.end()) continue;
    count = std::min(count + 1, buffer.size());
    // In a full buffer this pushes out the farthest hit: 5 put into [3, 7] gives [3, 5].
    std::shift_right(place, buffer.first(count).end(), 1);
    *place = {*contact, collider};
  }
  return buffer.first(count);
}

void ClientPhysics::Remove(Collider& collider) {
  std::erase(colliders_, &collider);
  // What was inside the removed collider gets no exit from it; triggers that held the collider do
  // raise one, below.
  collider.inside_.clear();
  std::vector<Collider*> holders;
  for (Collider* trigger : colliders_) {
    // Gathered before anything is raised, since a handler may enable or disable colliders and so
    // change `colliders_` during the loop.
    if (Contains(trigger->inside_, &collider)) holders.push_back(trigger);
  }
  for (Collider* trigger : holders) Cross(*trigger, collider, false);
}

void ClientPhysics::StepTriggers() {
  if (std::ranges::none_of(colliders_, &Collider::IsTrigger)) return;
  volumes_.clear();
  for (Collider* collider : colliders_) {
    if (const std::optional<Volume> volume = collider->WorldVolume()) volumes_.push_back({collider, *volume});
  }

  // Handlers may move, disable and destroy anything, so they run only after every crossing has been found.
  crossings_.clear();
  for (const PlacedVolume& volume : volumes_) {
    if (volume.Owner->IsTrigger) FindCrossings(volume);
  }
  for (const auto& [trigger, other, entered] : crossings_) {
    // An earlier handler in this loop may have destroyed or disabled either of the two.
    const bool both_enabled = trigger && other && trigger->IsActiveAndEnabled() && other->IsActiveAndEnabled();
    if (both_enabled) Cross(*trigger, *other, entered);
  }
}

void ClientPhysics::FindCrossings(const PlacedVolume& trigger) {
  for (const PlacedVolume& other : volumes_) {
    // Colliders of one object, the trigger itself among them, don't set each other off.
    if (&other.Owner->Object() == &trigger.Owner->Object()) continue;
    const bool inside = Overlap(trigger.Shape, other.Shape);
    // Only a difference from the remembered state is a crossing, so staying inside raises nothing.
    // Two overlapping triggers each get their own.
    if (inside != Contains(trigger.Owner->inside_, other.Owner))
      crossings_.push_back({trigger.Owner, other.Owner, inside});
  }
}

void ClientPhysics::Cross(Collider& trigger, Collider& other, bool entered) {
  // A handler may have brought this crossing about already, for instance through `Remove`; then
  // there is nothing left to report.
  if (entered == Contains(trigger.inside_, &other)) return;
  if (entered) {
    trigger.inside_.push_back(&other);
  } else {
    std::erase(trigger.inside_, &other);
  }
  // Raised after `inside_` has changed, so that a handler that leads back here meets the new state
  // and the same crossing isn't raised twice.
  core::Guarded([&] { (entered ? trigger.TriggerEntered : trigger.TriggerExited).Raise(other); });
}

void RegisterPhysics(Engine& engine) {
  engine.Register<BoxCollider, CapsuleCollider, MeshCollider, SphereCollider>();
  engine.Get<ClientPhysics>();
}

}  // namespace tandemere::engine
