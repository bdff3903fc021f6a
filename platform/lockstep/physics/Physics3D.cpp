/*
 * Answers overlap, sweep and line queries against the map's static colliders and those of
 * entities, and registers the physics types with the schema. A query forms its bounds, `Search`
 * hands over the solids that may reach into them, each with a half-filled hit, and the geometry
 * routines decide whether one is really touched; `Cast` and `OverlapSolid` then fill in the rest.
 * Lists pass through `Restart` and `Insert`, which keep them sorted. The prototypes at the end
 * read colliders and bodies from content and refuse a missing shape or a mass that isn't positive.
 */
#include "platform/lockstep/physics/Physics3D.h"

#include <algorithm>
#include <tuple>

#include "platform/lockstep/assets/AssetDatabase.h"
#include "platform/lockstep/ecs/Frame.h"
#include "platform/lockstep/ecs/Schema.h"
#include "platform/lockstep/physics/PhysicsBody3D.h"
#include "platform/lockstep/physics/PhysicsCollider3D.h"
#include "platform/lockstep/physics/StaticWorld.h"
#include "platform/lockstep/physics/geometry/Solid.h"

namespace tandemere::lockstep::Physics3D {
namespace {

using geometry::Solid;

/// Enough for a full room, so that a collection grows only once.
constexpr size_t kUsualHits = 64;

/// A hit that so far says only which collider it is about.
Hit3D HitOn(const Surface& surface, bool dynamic) {
  return {.Entity = surface.Entity,
          .StaticIndex = surface.StaticIndex,
          .Layer = surface.Layer,
          .IsTrigger = surface.IsTrigger,
          .IsDynamic = dynamic};
}

// Goes from cheap tests to dear ones: a solid is placed only after layer, bounds and options have
// let its collider through.
template <class Visitor>
void SearchEntities(const Frame& frame, const Aabb& bounds, const QueryFilter& filter, Visitor& visit) {
  for (const auto& [entity, layer] : frame.Scratch<ColliderRoster>().On(frame, filter.Layers)) {
    if ((layer.Bits & filter.Layers.Bits) == 0) continue;
    // The roster may be older than the latest changes to the frame, so the components are looked
    // up again.
    const auto* collider = frame.TryGet<PhysicsCollider3D>(entity);
    const auto* transform = frame.TryGet<Transform3D>(entity);
    if (!collider || !transform || !collider->Enabled || !LooseBounds(collider->Shape, *transform).Overlaps(bounds)) {
      continue;
    }
    if (collider->IsTrigger && !filter.Has(QueryOptions::HitTriggers)) continue;
    const auto* body = frame.TryGet<PhysicsBody3D>(entity);
    // An entity without a body counts as kinematic for the filter.
    const bool dynamic = body && !body->IsKinematic;
    if (!filter.Has(dynamic ? QueryOptions::HitDynamics : QueryOptions::HitKinematics)) continue;
    visit(Place(frame, collider->Shape, *transform), HitOn(SurfaceOf(entity, *collider), dynamic));
  }
}

/// Calls `visit(solid, hit)` for each solid that passes the filter and may reach into `bounds`.
template <class Visitor>
void Search(const Frame& frame, const Aabb& bounds, const QueryFilter& filter, Visitor visit) {
  if (filter.Has(QueryOptions::HitStatics)) {
    StaticWorld::Of(frame).Colliders.Search(bounds, filter.Layers.Bits, [&](const Scenery::Piece& piece) {
      if (!piece.Owner.IsTrigger || filter.Has(QueryOptions::HitTriggers))
        visit(piece.Solid, HitOn(piece.Owner, false));
    });
  }
  if (filter.Has(QueryOptions::HitKinematics) || filter.Has(QueryOptions::HitDynamics)) {
    SearchEntities(frame, bounds, filter, visit);
  }
}

/// Calls `found(hit)` for each solid on the path.
template <class Found>
void Cast(const Frame& frame, const geometry::Path& path, const QueryFilter& filter, Found found) {
  Search(frame, path.Bounds(), filter, [&](const Solid& solid, Hit3D hit) {
    const std::optional<geometry::Impact> impact = geometry::Sweep(solid, path);
    if (!impact) return;
    // At the impact `path.At` gives the sphere's center, and the touched surface lies one radius
    // back against the normal: with radius 0.5, a center stopped 0.5 above a floor at height 0
    // gives a point at height 0.
    hit.Point = path.At(impact->Distance) - Scaled(impact->Normal, path.Radius);
    hit.Normal = impact->Normal;
    hit.Distance = impact->Distance;
    found(hit);
  });
}

// The indices settle equal distances, so that the result doesn't hang on the order of the search.
// An entity's static index is -1, which puts it before a static collider at the same distance.
bool IsNearer(const Hit3D& a, const Hit3D& b) {
  return std::tie(a.Distance, a.StaticIndex, a.Entity.Index) < std::tie(b.Distance, b.StaticIndex, b.Entity.Index);
}

void Restart(HitCollection3D& hits) {
  hits.clear();
  hits.reserve(kUsualHits);
}

/// Keeps the hits in order, and of a mesh's triangles only the nearest.
void Insert(HitCollection3D& hits, const Hit3D& hit) {
  // Entities share the static index -1 and would pass for one another's twins, so they are not
  // looked up. If a triangle of static collider 7 at distance 2 is followed by one at 1.5, the
  // first is erased.
  const auto twin = hit.IsStatic() ? std::ranges::find(hits, hit.StaticIndex, &Hit3D::StaticIndex) : hits.end();
  if (twin != hits.end()) {
    if (!IsNearer(hit, *twin)) return;
    hits.erase(twin);
  }
  hits.insert(std::ranges::upper_bound(hits, hit, IsNearer), hit);
}

void OverlapSolid(const Frame& frame, const Solid& probe, const FPVector3& center, const QueryFilter& filter,
                  HitCollection3D& hits) {
  Restart(hits);
  Search(frame, geometry::BoundsOf(probe), filter, [&](const Solid& solid, Hit3D hit) {
    const std::optional<geometry::Touch> touch = geometry::Overlap(solid, probe, center);
    if (!touch) return;
    hit.Point = touch->Point;
    hit.Normal = touch->Normal;
    // With the normal pointing up from a floor at height 0, a center at height 1 gives 1, and one
    // sunk to -0.2 gives -0.2.
    hit.Distance = FPVector3::Dot(center - touch->Point, touch->Normal);
    Insert(hits, hit);
  });
}

}  // namespace

const FPVector3& Gravity(const Frame& frame) { return StaticWorld::Of(frame).Gravity; }

void OverlapShape(const Frame& frame, const FPVector3& position, const FPQuaternion& rotation, const Shape3D& shape,
                  const QueryFilter& filter, HitCollection3D& hits) {
  const Transform3D transform{position, rotation};
  // The distance counts from the middle of the shape, which its local position may set apart from
  // `position`.
  OverlapSolid(frame, Place(frame, shape, transform), transform.ToWorld(shape.LocalPosition), filter, hits);
}

void OverlapSphere(const Frame& frame, const FPVector3& center, FP radius, const QueryFilter& filter,
                   HitCollection3D& hits) {
  OverlapSolid(frame, geometry::Sphere{center, radius}, center, filter, hits);
}

std::optional<Hit3D> SweepSphere(const Frame& frame, const FPVector3& start, FP radius, const FPVector3& translation,
                                 const QueryFilter& filter) {
  std::optional<Hit3D> first;
  // Keeps just the best hit so far, so no collection is needed; if nothing is hit, the result
  // stays empty.
  Cast(frame, geometry::Path::Along(start, translation, radius), filter, [&](const Hit3D& hit) {
    if (!first || IsNearer(hit, *first)) first = hit;
  });
  return first;
}

void LineCastAll(const Frame& frame, const FPVector3& start, const FPVector3& end, const QueryFilter& filter,
                 HitCollection3D& hits) {
  Restart(hits);
  // A line is the path of a sphere with radius 0, so the hit points lie on the line itself.
  Cast(frame, geometry::Path::Along(start, end - start, 0), filter, [&](const Hit3D& hit) { Insert(hits, hit); });
}

}  // namespace tandemere::lockstep::Physics3D

namespace tandemere::lockstep {
namespace {

/// Content names the layer, and the session's configuration numbers it.
class ColliderPrototype final : public ComponentPrototypeOf<PhysicsCollider3D> {
 public:
  void Load(const core::Node& node, AssetLoader& loader) override {
    loader.AllowOnly(node, {"Shape", "Friction", "Restitution", "Layer", "Enabled", "IsTrigger", "ReportsCollisions"});
    PhysicsCollider3D& collider = authored_.Value;
    loader.Read(node, "Shape", collider.Shape);
    loader.Read(node, "Friction", collider.Friction);
    loader.Read(node, "Restitution", collider.Restitution);
    loader.Read(node, "Layer", layer_);
    loader.Read(node, "Enabled", collider.Enabled);
    loader.Read(node, "IsTrigger", collider.IsTrigger);
    loader.Read(node, "ReportsCollisions", collider.ReportsCollisions);
    // A shape that still equals the default after reading is taken as missing.
    if (collider.Shape == Shape3D{}) node.Fail(R"(a collider needs a "Shape")");
  }

 private:
  void MaterializeUser(Frame& frame, PhysicsCollider3D& result, const PrototypeMaterializationContext&) const override {
    // Loading has no frame to ask for the numbering, so the name is kept until here.
    result.Layer = frame.SimulationConfig().GetLayerIndex(layer_);
  }

  std::string layer_ = "Default";
};

class BodyPrototype final : public ComponentPrototypeOf<PhysicsBody3D> {
 public:
  void Load(const core::Node& node, AssetLoader& loader) override {
    ComponentPrototypeOf::Load(node, loader);
    // The base class must have read the mass before it can be judged; 0 is refused too.
    if (authored_.Value.Mass <= 0) node["Mass"].Fail("a mass must be above 0");
  }
};

}  // namespace

void Physics3D::RegisterTypes(Schema& schema) {
  schema.AddComponent<PhysicsCollider3D, ColliderPrototype>();
  schema.AddComponent<PhysicsBody3D, BodyPrototype>();
  schema.AddComponent<CharacterController3D>();
  schema.AddComponent<NavMeshPathfinder>();
  schema.AddAsset<PhysicsSettings>();
  schema.AddAsset<PolygonCollider>();
  schema.AddAsset<StaticColliders>();
}

}  // namespace tandemere::lockstep
