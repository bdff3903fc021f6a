#pragma once

#include "client/Prelude.h"
#include "platform/engine/scene/Installer.h"
#include "platform/engine/scene/Scenes.h"

namespace tandemere::client {

/// Binds a component of its own scene: the one that it names, or else the scene's first of that type.
template <class T>
class SceneComponentInstaller : public Installer {
 public:
  static void Describe(Fields<SceneComponentInstaller>& fields) {
    fields.Authored("component", &SceneComponentInstaller::component_);
  }

 protected:
  virtual void Refine(Binder<T>&) {}

 private:
  void InstallBindings(Container& container) final {
    if (!component_) component_ = Object().GetScene().template FindComponent<T>(Search::IncludeInactive);
    Refine(container.Bind<T>().FromInstance(component_.Get()).Eager());
  }

  Handle<T> component_;
};

}  // namespace tandemere::client
