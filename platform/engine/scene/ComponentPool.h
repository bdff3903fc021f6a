#pragma once

#include <limits>
#include <string>

#include "platform/di/Pool.h"
#include "platform/engine/scene/Installer.h"
#include "platform/engine/scene/Scenes.h"

namespace tandemere::engine {

struct PoolSettings {
  /// Its top object carries the pooled component.
  TemplateRef Source;
  size_t Initial = 0;
  /// The most idle items that are kept.
  size_t Retained = std::numeric_limits<size_t>::max();
  /// The name of the object that the items lie below.
  std::string Group = "Pool";
};

/// A pool of copies of a template. An idle item is inactive and lies below the pool's group; it is activated before
/// SetUp and deactivated after CleanUp, which subclasses override.
template <class T, class... Args>
class ComponentPool : public di::Pool<T, Args...> {
 public:
  void Open(Scene& scene, const PoolSettings& settings) {
    source_ = settings.Source;
    group_ = &scene.AddObject(settings.Group);
    this->Reserve(settings.Initial, settings.Retained);
  }

  const TemplateRef& Source() const { return source_; }

 private:
  T& Create() override {
    return core::Require(source_, "template").Instantiate({.Parent = &*group_, .Active = false}).template Require<T>();
  }
  void Discard(T& item) override {
    item.Object().SetActive(false);
    item.Object().Destroy();
  }
  void Lend(T& item) override { item.Object().SetActive(true); }
  void Shelve(T& item) override {
    item.Object().SetActive(false);
    if (group_) item.Object().SetParent(group_, KeepPose::Local);
  }

  TemplateRef source_;
  Handle<SceneObject> group_;
};

/// Binds a ComponentPool, or a subclass of one, whose items live in the container's scene.
template <class Pool>
di::Binder<Pool> BindPool(di::Container& container, PoolSettings settings) {
  return container.Bind<Pool>().Eager().OnInstantiated(
      [&container, settings = std::move(settings)](Pool& pool) { pool.Open(container.Resolve<Scene>(), settings); });
}

}  // namespace tandemere::engine
