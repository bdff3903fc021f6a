/*
 * Turns a collider's authored fields and its object's current transform into a world-space shape
 * each time one is asked for, so a moved object needs no update here. Enabling adds the collider
 * to `ClientPhysics` and disabling removes it. Box, sphere and capsule pass their volume to `Cast`
 * through the base `CastAgainst`; a mesh has no volume and tests its triangles instead.
 */
#include "platform/engine/physics/Collider.h"

#include <algorithm>

#include "platform/engine/physics/ClientPhysics.h"
#include "platform/engine/render/MeshRenderer.h"

namespace tandemere::engine {

void Collider::Describe(Fields<Collider>& fields) { fields.Authored("isTrigger", &Collider::IsTrigger); }

void Collider::OnEnable() { GetEngine().Get<ClientPhysics>().Add(*this); }

void Collider::OnDisable() { GetEngine().Get<ClientPhysics>().Remove(*this); }

// `value()` throws when there is no volume, so a type that returns none must override this, as
// `MeshCollider` does.
std::optional<Contact> Collider::CastAgainst(const Sweep& sweep) const { return Cast(sweep, WorldVolume().value()); }

void BoxCollider::Describe(Fields<BoxCollider>& fields) {
  fields.Inherit<Collider>();
  fields.Authored("center", &BoxCollider::Center);
  fields.Authored("size", &BoxCollider::Size);
}

std::optional<Volume> BoxCollider::WorldVolume() const {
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
  // A sphere stays round under uneven scale by taking the largest axis: radius 0.5 at scale (1, 2,
  // 3) becomes 1.5.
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
  // The caps add a radius at each end: height 4 and radius 0.5 give a half axis of 1.5. A height
  // below twice the radius is clamped to 0, which leaves a sphere.
  const Vec3 half_axis = Object().Up() * std::max(0.0f, Height * scale.y / 2 - radius);
  return CapsuleShape{center - half_axis, center + half_axis, radius};
}

void MeshCollider::Describe(Fields<MeshCollider>& fields) { fields.Authored("mesh", &MeshCollider::Shape); }

const Mesh* MeshCollider::FindMesh() const {
  if (Shape) return Shape.get();
  const auto* renderer = Object().Get<MeshRenderer>();
  return renderer ? renderer->GetMesh().get() : nullptr;
}

std::optional<Contact> MeshCollider::CastAgainst(const Sweep& sweep) const {
  const Mesh* mesh = FindMesh();
  if (!mesh) return std::nullopt;
  const Mat4& to_world = Object().LocalToWorld();
  const Bounds bounds = mesh->GetBounds().Transformed(to_world);
  if (!Reaches(sweep, {bounds.Center, bounds.Extents})) return std::nullopt;

  const MeshData& data = mesh->Data();
  const auto corner = [&](size_t index) { return TransformPoint(to_world, data.Positions[data.Indices[index]]); };
  Sweep shortened = sweep;
  std::optional<Contact> nearest;
  // Counting up to `first + 2` skips an incomplete last triangle and can't wrap on an empty list.
  for (size_t first = 0; first + 2 < data.Indices.size(); first += 3) {
    if (const auto contact = Cast(shortened, TriangleShape{corner(first), corner(first + 1), corner(first + 2)})) {
      nearest = contact;
      // Later triangles must now be at least as near to be hit, so the last contact kept is the
      // nearest.
      shortened.MaxDistance = contact->Distance;
    }
  }
  return nearest;
}

}  // namespace tandemere::engine
