/*
 * Registers the components and assets of physics, with prototypes that check authored colliders
 * and bodies. A collider is loaded in two stages: `Load` fills in all but the layer, and
 * `MaterializeUser` sets that once there is a frame to ask.
 */
#include "platform/lockstep/assets/AssetDatabase.h"
#include "platform/lockstep/ecs/Schema.h"
#include "platform/lockstep/physics/Physics3D.h"
#include "platform/lockstep/physics/PhysicsBody3D.h"
#include "platform/lockstep/physics/PhysicsCollider3D.h"
#include "platform/lockstep/physics/Placement.h"
#include "platform/lockstep/physics/StaticWorld.h"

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
    // Kept apart as a name; `collider.Layer` isn't set here.
    loader.Read(node, "Layer", layer_);
    loader.Read(node, "Enabled", collider.Enabled);
    loader.Read(node, "IsTrigger", collider.IsTrigger);
    loader.Read(node, "ReportsCollisions", collider.ReportsCollisions);
    // A default shape means that none was given. No loaded shape equals it: a sphere's radius has
    // to be above 0, and boxes and prisms differ in `Type`.
    if (collider.Shape == Shape3D{}) node.Fail(R"(a collider needs a "Shape")");
  }

 private:
  void MaterializeUser(Frame& frame, PhysicsCollider3D& result, const PrototypeMaterializationContext&) const override {
    result.Layer = frame.SimulationConfig().GetLayerIndex(layer_);
  }

  std::string layer_ = "Default";
};

class BodyPrototype final : public ComponentPrototypeOf<PhysicsBody3D> {
 public:
  void Load(const core::Node& node, AssetLoader& loader) override {
    ComponentPrototypeOf::Load(node, loader);
    // Impulses, forces and torques are divided by the mass, so 0 can't be let in. The base class
    // has to load the value before it can be checked.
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
