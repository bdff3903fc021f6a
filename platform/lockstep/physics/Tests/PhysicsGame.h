/*
 * Gives physics tests a small running game with a map of their choice. The constructor splices the
 * static colliders into fixed JSON content and hands a device that content along with the systems
 * to run. Tests spawn prototypes, change components through references into the current frame, and
 * call `Tick`. A listener system copies the collision signals into `Collisions`, where the test
 * reads them afterwards.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/lockstep/ecs/Transform3D.h"
#include "platform/lockstep/physics/Physics3D.h"
#include "platform/lockstep/physics/PhysicsBody3D.h"
#include "platform/lockstep/physics/PhysicsCollider3D.h"
#include "platform/lockstep/physics/PhysicsSystem3D.h"
#include "tests/lockstep/TestGame.h"

namespace tandemere::lockstep::test {

// The box reaches from y = -2 to 0, so a "Ball" lies on it at y = 0.5.
inline constexpr const char* kFloor = R"({"Position": [0, -1, 0], "Shape": {"Type": "Box", "Extents": [50, 1, 50]}})";

/// A collision signal, kept.
struct Collision {
  EntityRef Entity;
  EntityRef Other;
  // The place in the map's list of colliders, or -1 when `Other` is an entity.
  int StaticIndex;
  std::vector<ContactPoint3D> Points;
};

/// A device whose game is only culling and physics, under a gravity of 20. It has the prototypes "Ball" (radius 0.5)
/// and "Tile" (a hexagon whose top is at its position).
class PhysicsGame {
 public:
  /// `statics` are the items of the map's list of colliders.
  explicit PhysicsGame(const std::string& statics) : device_(MakeGame(), Content(statics)) {}

  // Accessors named like the types they return hide those types inside the class, hence the
  // `lockstep::` in front.
  lockstep::Frame& Frame() { return *device_.Frame; }
  lockstep::Simulation& Simulation() { return device_.Simulation; }
  Transform3D& TransformOf(EntityRef entity) { return Frame().Get<Transform3D>(entity); }
  PhysicsBody3D& BodyOf(EntityRef entity) { return Frame().Get<PhysicsBody3D>(entity); }
  PhysicsCollider3D& ColliderOf(EntityRef entity) { return Frame().Get<PhysicsCollider3D>(entity); }

  // The static form also serves frames that aren't the device's own, such as predicted ones.
  static EntityRef Spawn(lockstep::Frame& frame, const std::string& prototype, const FPVector3& position) {
    const EntityRef entity = frame.Create(AssetRef<EntityPrototype>::FromPath("Content#" + prototype));
    frame.Get<Transform3D>(entity).Position = position;
    return entity;
  }
  EntityRef Spawn(const std::string& prototype, const FPVector3& position) {
    return Spawn(Frame(), prototype, position);
  }

  void Tick(int ticks = 1, bool verified = true) {
    for (int tick = 0; tick < ticks; ++tick) {
      // Clearing before each tick keeps the signals of one tick apart from the next. The listener
      // refers to this very vector, so it has to stay in place.
      Collisions.clear();
      device_.Tick({.Verified = verified});
    }
  }

  /// Those of the last tick.
  std::vector<Collision> Collisions;

 private:
  struct Listener final : System, ISignalOnCollision3D {
    explicit Listener(std::vector<Collision>& heard) : Heard(heard) {}
    void OnCollision3D(lockstep::Frame&, const CollisionInfo3D& info) override {
      Heard.push_back(
          {info.Entity, info.Other, info.StaticIndex, {info.ContactPoints.begin(), info.ContactPoints.end()}});
    }
    std::vector<Collision>& Heard;
  };

  const TestGame& MakeGame() {
    game_.AddTypes = Physics3D::RegisterTypes;
    // The captured `this` ties the device to the address of this object, which therefore must not
    // be moved.
    game_.AddSystems = [this](SystemList& systems) {
      AddSystem<CullingSystem3D>(systems);
      AddSystem<PhysicsSystem3D>(systems);
      AddSystem<Listener>(systems, Collisions);
    };
    return game_;
  }

  // An empty `statics` leaves a map without ground. A "Tile" is 0.5 high and shifted down by 0.25,
  // which puts its top at y = 0. It has no body, so it stays where it is spawned.
  static std::string Content(const std::string& statics) {
    return R"([
      {"class": "SimulationConfig", "name": "Config", "Layers": ["Default", "Water", "Balls"],
       "Modules": [{"class": "PhysicsSettings", "Gravity": [0, -20, 0]}]},
      {"class": "EntityPrototype", "name": "Ball", "Components": {"Transform3D": {}, "PhysicsBody3D": {},
       "PhysicsCollider3D": {"Shape": {"Type": "Sphere", "Radius": 0.5}, "Layer": "Balls"}}},
      {"class": "EntityPrototype", "name": "Tile", "Components": {"Transform3D": {}, "PhysicsCollider3D": {"Shape": {
       "Type": "Prism", "HalfHeight": 0.25, "LocalPosition": [0, -0.25, 0],
       "Points": [[1, 0], [0.5, 0.866], [-0.5, 0.866], [-1, 0], [-0.5, -0.866], [0.5, -0.866]]}}}},
      {"class": "Map", "name": "Map", "Modules": [{"class": "StaticColliders", "Colliders": [)" +
           statics + "]}]}]";
  }

  // Has to be declared before `device_`: members are initialized in this order, and `MakeGame`
  // fills this one while `device_` is being constructed.
  TestGame game_;
  Device device_;
};

}  // namespace tandemere::lockstep::test
