#pragma once

#include <optional>
#include <span>
#include <vector>

#include "platform/engine/physics/Collider.h"
#include "platform/engine/scene/Engine.h"

namespace tandemere::engine {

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
