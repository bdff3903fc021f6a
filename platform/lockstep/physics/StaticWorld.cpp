#include "platform/lockstep/physics/StaticWorld.h"

#include "platform/lockstep/assets/Map.h"
#include "platform/lockstep/assets/SimulationConfig.h"
#include "platform/lockstep/ecs/Frame.h"
#include "platform/lockstep/physics/Placement.h"
#include "platform/lockstep/physics/StaticColliders.h"

namespace tandemere::lockstep {
namespace {

void AddMesh(Scenery& scenery, const Surface& surface, const TriangleMesh& mesh, const Transform3D& transform) {
  const auto corner = [&](size_t index) { return transform.ToWorld(mesh.Vertices[mesh.Triangles[index]]); };
  for (size_t first = 0; first < mesh.Triangles.size(); first += 3) {
    const auto triangle = geometry::Triangle::Make(corner(first), corner(first + 1), corner(first + 2));
    if (triangle) scenery.Add(surface, *triangle);
  }
}

void AddColliders(Scenery& scenery, const StaticColliders& statics, const Frame& frame) {
  int32_t index = 0;
  for (const StaticCollider& collider : statics.Colliders) {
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
  StaticWorld world{.Gravity = settings ? settings->Gravity : PhysicsSettings().Gravity};
  if (const auto* statics = frame.Map().Module<StaticColliders>()) AddColliders(world.Colliders, *statics, frame);
  world.Colliders.Index();
  return world;
}

}  // namespace

const StaticWorld& StaticWorld::Of(const Frame& frame) {
  auto& world = frame.Scratch<std::optional<StaticWorld>>();
  if (!world) world = Build(frame);
  return *world;
}

}  // namespace tandemere::lockstep
