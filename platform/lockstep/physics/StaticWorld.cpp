/*
 * Builds the gravity and the static geometry that a frame's map and configuration describe, and
 * keeps the result in scratch space for later calls. While content loads, corners become prism
 * outlines, and colliders are checked for their contents and then for their layers. The first call
 * of `StaticWorld::Of` runs `Build`, which places each shape or mesh triangle in world space. That
 * step leans on the load checks and doesn't repeat them.
 */
#include "platform/lockstep/physics/StaticWorld.h"

#include <algorithm>

#include "platform/core/Errors.h"
#include "platform/core/Format.h"
#include "platform/lockstep/assets/AssetDatabase.h"
#include "platform/lockstep/assets/AssetLoader.h"
#include "platform/lockstep/ecs/Frame.h"

namespace tandemere::lockstep {

geometry::Solid Place(const Frame& frame, const Shape3D& shape, const Transform3D& transform) {
  const FPBasis axes = FPBasis::Of(transform.Rotation);
  // The offset turns with the carrier. A shape has no rotation of its own, so the carrier's axes
  // serve as the solid's too.
  const FPVector3 center = transform.Position + axes.ToWorld(shape.LocalPosition);
  if (shape.Type == Shape3DType::Box) return geometry::Box{center, axes, shape.Extents};
  if (shape.Type == Shape3DType::Prism) {
    return geometry::Prism{center, axes, frame.Asset(shape.Polygon).Outline, shape.Extents.Y};
  }
  return geometry::Sphere{center, shape.BroadRadius};
}

void PolygonCollider::Load(const core::Node& shape, AssetLoader& loader) {
  std::vector<FPVector2> points;
  loader.Read(shape["Points"], points);
  std::optional<std::vector<geometry::Edge>> outline = geometry::MakeOutline(points);
  if (!outline) shape["Points"].Fail("expected the 3 to 8 corners of a convex polygon, in order");
  Outline = std::move(*outline);
}

namespace {

void AddMesh(Scenery& scenery, const Surface& surface, const TriangleMesh& mesh, const Transform3D& transform) {
  // Neither lookup checks its range: `StaticCollider::Load` has refused indices past the vertices
  // and lists that aren't a multiple of three long.
  const auto corner = [&](size_t index) { return transform.ToWorld(mesh.Vertices[mesh.Triangles[index]]); };
  for (size_t first = 0; first < mesh.Triangles.size(); first += 3) {
    const auto triangle = geometry::Triangle::Make(corner(first), corner(first + 1), corner(first + 2));
    // Corners on one line make no triangle and are left out, without failing the map.
    if (triangle) scenery.Add(surface, *triangle);
  }
}

void AddColliders(Scenery& scenery, const StaticColliders& statics, const Frame& frame) {
  int32_t index = 0;
  for (const StaticCollider& collider : statics.Colliders) {
    // The index is the collider's place in the map's list. The triangles of a mesh share it, so a
    // hit on any of them leads back to the same collider.
    const Surface surface{.StaticIndex = index++,
                          .Layer = frame.SimulationConfig().GetLayerIndex(collider.Layer),
                          .IsTrigger = collider.IsTrigger,
                          .Friction = collider.Friction,
                          .Restitution = collider.Restitution};
    const Transform3D transform{collider.Position, collider.Rotation};
    if (collider.Shape) scenery.Add(surface, Place(frame, *collider.Shape, transform));
    if (collider.Mesh) AddMesh(scenery, surface, *collider.Mesh, transform);
  }
}

StaticWorld Build(const Frame& frame) {
  const auto* settings = frame.SimulationConfig().Module<PhysicsSettings>();
  // Without the module, a default-constructed one supplies the gravity, {0, -10, 0}.
  StaticWorld world{.Gravity = settings ? settings->Gravity : PhysicsSettings().Gravity};
  if (const auto* statics = frame.Map().Module<StaticColliders>()) AddColliders(world.Colliders, *statics, frame);
  world.Colliders.Index();
  return world;
}

}  // namespace

const StaticWorld& StaticWorld::Of(const Frame& frame) {
  auto& world = frame.Scratch<std::optional<StaticWorld>>();
  // Later calls return the same object, so a change to the map's colliders or the gravity setting
  // after this point has no effect on it.
  if (!world) world = Build(frame);
  return *world;
}

void StaticCollider::Load(const core::Node& node, AssetLoader& loader) {
  loader.ReadFields(node, *this);
  if (Shape.has_value() == Mesh.has_value()) node.Fail(R"(expected either "Shape" or "Mesh")");
  if (!Mesh) return;
  const auto is_vertex = [&](uint32_t index) { return index < Mesh->Vertices.size(); };
  if (Mesh->Triangles.size() % 3 != 0 || !std::ranges::all_of(Mesh->Triangles, is_vertex)) {
    node["Mesh"]["Triangles"].Fail("expected three vertex indices for each triangle");
  }
}

void StaticColliders::Loaded(const AssetDatabase& assets) {
  for (const StaticCollider& collider : Colliders) {
    if (IsKnownLayer(assets, collider.Layer)) continue;
    throw core::ContentError(
        core::Format(R"(the collider "{0}" is on the unknown layer "{1}")", collider.Name, collider.Layer));
  }
}

}  // namespace tandemere::lockstep
