#include "platform/engine/physics/ClientPhysics.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace tandemere::engine {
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
  if (CastAll(sweep, layers, {&hit, 1}).empty()) return std::nullopt;
  return hit;
}

std::span<CastHit> ClientPhysics::RaycastAll(const Ray& ray, float max_distance, LayerMask layers,
                                             std::span<CastHit> buffer) const {
  return CastAll({ray.Origin, Normalized(ray.Direction), 0, max_distance}, layers, buffer);
}

std::span<CastHit> ClientPhysics::CastAll(const Sweep& sweep, LayerMask layers, std::span<CastHit> buffer) const {
  size_t count = 0;
  for (Collider* collider : colliders_) {
    if (!layers.Contains(collider->Object().Layer())) continue;
    const std::optional<Contact> contact = collider->CastAgainst(sweep);
    if (!contact) continue;
    const auto place = std::ranges::upper_bound(buffer.first(count), contact->Distance, {}, &CastHit::Distance);
    if (place == buffer.end()) continue;
    count = std::min(count + 1, buffer.size());
    std::shift_right(place, buffer.first(count).end(), 1);
    *place = {*contact, collider};
  }
  return buffer.first(count);
}

void ClientPhysics::Remove(Collider& collider) {
  std::erase(colliders_, &collider);
  collider.inside_.clear();
  std::vector<Collider*> holders;
  for (Collider* trigger : colliders_) {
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
    const bool both_enabled = trigger && other && trigger->IsActiveAndEnabled() && other->IsActiveAndEnabled();
    if (both_enabled) Cross(*trigger, *other, entered);
  }
}

void ClientPhysics::FindCrossings(const PlacedVolume& trigger) {
  for (const PlacedVolume& other : volumes_) {
    if (&other.Owner->Object() == &trigger.Owner->Object()) continue;
    const bool inside = Overlap(trigger.Shape, other.Shape);
    if (inside != Contains(trigger.Owner->inside_, other.Owner))
      crossings_.push_back({trigger.Owner, other.Owner, inside});
  }
}

void ClientPhysics::Cross(Collider& trigger, Collider& other, bool entered) {
  if (entered == Contains(trigger.inside_, &other)) return;
  if (entered) {
    trigger.inside_.push_back(&other);
  } else {
    std::erase(trigger.inside_, &other);
  }
  core::Guarded([&] { (entered ? trigger.TriggerEntered : trigger.TriggerExited).Raise(other); });
}

void RegisterPhysics(Engine& engine) {
  engine.Register<BoxCollider, CapsuleCollider, MeshCollider, SphereCollider>();
  engine.Get<ClientPhysics>();
}

}  // namespace tandemere::engine
