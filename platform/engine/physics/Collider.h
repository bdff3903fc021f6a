#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/physics/Shapes.h"
#include "platform/engine/scene/SceneObject.h"

namespace tandemere::engine {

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

}  // namespace tandemere::engine
