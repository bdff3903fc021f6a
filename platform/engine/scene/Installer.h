#pragma once

#include <string>

#include "platform/di/Binder.h"
#include "platform/engine/scene/ObjectBuilder.h"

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

}  // namespace tandemere::engine
