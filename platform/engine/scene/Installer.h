#pragma once

#include <limits>
#include <string>

#include "platform/di/Binder.h"
#include "platform/di/Container.h"
#include "platform/engine/scene/ObjectBuilder.h"
#include "platform/engine/scene/Scenes.h"

namespace tandemere::engine {

/// A component that binds services in its scene's container before anything else in the scene is injected. Installers
/// run in the scene's order; those of the project's root scene fill the root container.
class Installer : public Component {
 public:
  virtual void InstallBindings(di::Container& container) = 0;
};

/// Makes the component that `build` returns, on a tree that is injected and activated in the container's own time.
di::Instance ProvideComponent(di::Container& container, const std::function<void*(SceneObject&)>& build,
                              const Template* from, std::string name);

/// A binding's source: the component on a new object in the container's scene, by default named after its class.
struct NewObject {
  std::string Name;

  template <class T>
  di::Instance Provide(di::Container& container) const {
    const auto add = [](SceneObject& object) -> void* { return &object.Add<T>(); };
    return ProvideComponent(container, add, nullptr, Name.empty() ? core::TypeName(typeid(T)) : Name);
  }
};

/// A binding's source: the component in a new copy of a template, made in the container's scene.
struct FromTemplate {
  TemplateRef Source;

  template <class T>
  di::Instance Provide(di::Container& container) const {
    const auto find = [](SceneObject& object) -> void* { return object.GetInChildren<T>(Search::IncludeInactive); };
    return ProvideComponent(container, find, &core::Require(Source, "template"), {});
  }
};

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
