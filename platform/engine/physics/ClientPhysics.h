#pragma once

#include <memory>
#include <optional>
#include <span>
#include <variant>
#include <vector>

#include "platform/engine/math/Math.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/SceneObject.h"

namespace tandemere::engine {

/// Every point within `Radius` of the segment from `A` to `B`; a sphere when the two coincide.
struct CapsuleShape {
  Vec3 A{0};
  Vec3 B{0};
  float Radius = 0;
};

/// A solid box, turned about its centre.
struct BoxShape {
  Vec3 Center{0};
  Vec3 HalfSize{0};
  Quat Rotation{1, 0, 0, 0};
};

/// A triangle that can be hit from both sides.
struct TriangleShape {
  Vec3 A{0};
  Vec3 B{0};
  Vec3 C{0};
};

/// A shape with an inside, in world space.
using Volume = std::variant<CapsuleShape, BoxShape>;

/// A sphere moving along a line; a ray when `Radius` is 0. `Direction` has length 1.
struct Sweep {
  Vec3 Origin{0};
  Vec3 Direction{0, 0, 1};
  float Radius = 0;
  float MaxDistance = 0;
};

/// Where a sweep first touches a shape. `Distance` is how far the sphere's centre travelled.
struct Contact {
  Vec3 Point{0};
  Vec3 Normal{0};
  float Distance = 0;
};

/// The first touch of a sweep. A sweep that starts inside a shape doesn't hit it.
std::optional<Contact> Cast(const Sweep& sweep, const Volume& volume);
std::optional<Contact> Cast(const Sweep& sweep, const TriangleShape& triangle);

/// Whether any part of a sweep, its start included, touches a box.
bool Reaches(const Sweep& sweep, const BoxShape& box);

bool Overlap(const Volume& a, const Volume& b);

class Mesh;

/// A shape that casts can hit and triggers can notice while it is enabled. It moves with its object, lies on that
/// object's layer, and stops nothing: bodies belong to the simulation.
class Collider : public Component {
 public:
  static void Describe(Fields<Collider>& fields);

  /// A trigger reports the colliders of other objects that overlap it, at each physics step.
  bool IsTrigger = false;
  Signal<Collider&> TriggerEntered;
  /// Also raised, at once, for a collider that is disabled or destroyed inside. A trigger that is itself disabled
  /// forgets what was inside without a word, and reports it as entering when it is enabled again.
  Signal<Collider&> TriggerExited;

 protected:
  /// Nothing for a collider that has no inside, which takes no part in triggers.
  virtual std::optional<Volume> WorldVolume() const = 0;
  virtual std::optional<Contact> CastAgainst(const Sweep& sweep) const;

 private:
  friend class ClientPhysics;

  void OnEnable() final;
  void OnDisable() final;

  std::vector<Collider*> inside_;
};

class BoxCollider final : public Collider {
 public:
  static void Describe(Fields<BoxCollider>& fields);

  Vec3 Center{0};
  Vec3 Size{1};

 private:
  std::optional<Volume> WorldVolume() const override;
};

class SphereCollider final : public Collider {
 public:
  static void Describe(Fields<SphereCollider>& fields);

  Vec3 Center{0};
  float Radius = 0.5f;

 private:
  std::optional<Volume> WorldVolume() const override;
};

/// Stands along its object's y axis.
class CapsuleCollider final : public Collider {
 public:
  static void Describe(Fields<CapsuleCollider>& fields);

  Vec3 Center{0};
  float Radius = 0.5f;
  /// From tip to tip.
  float Height = 2;

 private:
  std::optional<Volume> WorldVolume() const override;
};

/// The triangles of a mesh as it was modelled, for casts only.
class MeshCollider final : public Collider {
 public:
  static void Describe(Fields<MeshCollider>& fields);

  /// When null, the mesh that its object draws.
  std::shared_ptr<const Mesh> Shape;

 private:
  std::optional<Volume> WorldVolume() const override { return std::nullopt; }
  std::optional<Contact> CastAgainst(const Sweep& sweep) const override;
  const Mesh* FindMesh() const;
};

/// Where a cast touched a collider.
struct CastHit : Contact {
  Handle<engine::Collider> Collider;
};

/// The module that casts against the enabled colliders of every scene, as they stand now, and runs their triggers.
///
/// Casts hit triggers too, and never a collider that they start inside.
class ClientPhysics final : public Module {
 public:
  explicit ClientPhysics(Engine& engine);

  /// The nearest hit.
  std::optional<CastHit> Raycast(const Ray& ray, float max_distance = kInfinity,
                                 LayerMask layers = LayerMask::Everything()) const;
  std::optional<CastHit> SphereCast(const Ray& ray, float radius, float max_distance, LayerMask layers) const;
  /// Fills `buffer` with as many of the nearest hits as fit, nearest first, and returns the part that was filled.
  std::span<CastHit> RaycastAll(const Ray& ray, float max_distance, LayerMask layers, std::span<CastHit> buffer) const;

 private:
  friend class Collider;

  struct PlacedVolume {
    Collider* Owner;
    Volume Shape;
  };

  struct Crossing {
    Handle<Collider> Trigger;
    Handle<Collider> Other;
    bool Entered;
  };

  void Add(Collider& collider) { colliders_.push_back(&collider); }
  void Remove(Collider& collider);
  std::span<CastHit> CastAll(const Sweep& sweep, LayerMask layers, std::span<CastHit> buffer) const;
  void StepTriggers();
  void FindCrossings(const PlacedVolume& trigger);
  static void Cross(Collider& trigger, Collider& other, bool entered);

  std::vector<Collider*> colliders_;
  // Reused from step to step.
  std::vector<PlacedVolume> volumes_;
  std::vector<Crossing> crossings_;
  Subscription each_step_;
};

}  // namespace tandemere::engine
