#pragma once

#include <tuple>

#include "platform/core/Log.h"
#include "platform/lockstep/ecs/Log.h"
#include "platform/lockstep/ecs/System.h"
#include "platform/lockstep/physics/PhysicsSystem3D.h"
#include "simulation/model/Frame.h"

namespace tandemere::sim {

/// The framework's system, with hooks that take the game's frame. One that only receives signals overrides none of
/// them.
class System : public lockstep::System {
 public:
  virtual void OnInit(Frame&) {}
  virtual void OnStart(Frame&) {}
  virtual void OnEnabled(Frame&) {}
  virtual void OnDisabled(Frame&) {}
  virtual void Update(Frame&) {}

 private:
  void OnInit(lockstep::Frame& frame) final { OnInit(Frame::Of(frame)); }
  void OnStart(lockstep::Frame& frame) final { OnStart(Frame::Of(frame)); }
  void OnEnabled(lockstep::Frame& frame) final { OnEnabled(Frame::Of(frame)); }
  void OnDisabled(lockstep::Frame& frame) final { OnDisabled(Frame::Of(frame)); }
  void Update(lockstep::Frame& frame) final { Update(Frame::Of(frame)); }
};

/// As the first argument of `EntitySystem`: the components that exclude an entity.
template <class... Excluded>
struct Without {};

/// A system that visits, each tick and in index order, the entities that have all of `Components` and aren't culled.
template <class... Components>
class EntitySystem : public EntitySystem<Without<>, Components...> {};

template <class... Excluded, class... Components>
class EntitySystem<Without<Excluded...>, Components...> : public System {
 public:
  /// What it throws is logged, and the next entity is visited.
  virtual void Update(Frame& frame, EntityRef entity, Components&... components) = 0;

  void Update(Frame& frame) override {
    for (const auto row : frame.Filter<Components...>().template Without<Excluded...>().SkipCulled()) {
      core::Guarded([&] { std::apply([&](auto&&... columns) { this->Update(frame, columns...); }, row); });
    }
  }
};

// The framework's signals, with the game's frame.

template <class T>
class ISignalOnComponentAdded : public lockstep::ISignalOnComponentAdded<T> {
 public:
  virtual void OnAdded(Frame& frame, EntityRef entity, T& component) = 0;

 private:
  void OnAdded(lockstep::Frame& frame, EntityRef entity, T& component) final {
    OnAdded(Frame::Of(frame), entity, component);
  }
};

template <class T>
class ISignalOnComponentRemoved : public lockstep::ISignalOnComponentRemoved<T> {
 public:
  virtual void OnRemoved(Frame& frame, EntityRef entity, T& component) = 0;

 private:
  void OnRemoved(lockstep::Frame& frame, EntityRef entity, T& component) final {
    OnRemoved(Frame::Of(frame), entity, component);
  }
};

class ISignalOnPlayerDataSet : public lockstep::ISignalOnPlayerDataSet {
 public:
  virtual void OnPlayerDataSet(Frame& frame, PlayerRef player) = 0;

 private:
  void OnPlayerDataSet(lockstep::Frame& frame, PlayerRef player) final { OnPlayerDataSet(Frame::Of(frame), player); }
};

class ISignalOnPlayerDisconnected : public lockstep::ISignalOnPlayerDisconnected {
 public:
  virtual void OnPlayerDisconnected(Frame& frame, PlayerRef player) = 0;

 private:
  void OnPlayerDisconnected(lockstep::Frame& frame, PlayerRef player) final {
    OnPlayerDisconnected(Frame::Of(frame), player);
  }
};

class ISignalOnCollision3D : public lockstep::ISignalOnCollision3D {
 public:
  virtual void OnCollision3D(Frame& frame, const CollisionInfo3D& info) = 0;

 private:
  void OnCollision3D(lockstep::Frame& frame, const CollisionInfo3D& info) final {
    OnCollision3D(Frame::Of(frame), info);
  }
};

}  // namespace tandemere::sim
