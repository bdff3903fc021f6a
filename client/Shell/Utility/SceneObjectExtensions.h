#pragma once

#include <functional>

#include "client/Prelude.h"
#include "platform/engine/scene/Installer.h"

// What any feature may use on its scene objects: lookups, a reference to a component elsewhere, and an installer that
// binds a copy of a template.
namespace tandemere::client::SceneObjectExtensions {

template <class T>
T& GetOrAddComponent(SceneObject& object) {
  T* existing = object.Get<T>();
  return existing ? *existing : object.Add<T>();
}

/// On the object or below it, depth first, inactive objects included; null when there is none.
template <class T>
T* TryGetComponentInChildren(const SceneObject& object) {
  return object.GetInChildren<T>(Search::IncludeInactive);
}
template <class T>
T* TryGetComponentInChildren(const Component& component) {
  return TryGetComponentInChildren<T>(component.Object());
}

/// Calls `action` on an object, which may be absent, and then on each of its children's trees in order.
inline void RunRecursively(SceneObject* object, const std::function<void(SceneObject&)>& action) {
  if (!object || !action) return;
  action(*object);
  // By index, since the action may change the hierarchy.
  for (size_t i = 0; i < object->Children().size(); ++i) RunRecursively(&object->Child(i), action);
}

}  // namespace tandemere::client::SceneObjectExtensions

namespace tandemere::client {

/// Points from one object to a component elsewhere, such as from a collider to its owner. Content names a subclass.
template <class T>
class ComponentReference : public Component {
 public:
  static void Describe(Fields<ComponentReference>& fields) {
    fields.Authored("reference", &ComponentReference::reference_);
  }

  /// Null when it was never set, or has been destroyed.
  T* Reference() const { return reference_; }
  void SetReference(T* reference) { reference_ = reference; }

 private:
  Handle<T> reference_;
};

/// Binds the `Service` in a new copy of its authored "template", made at once. Content names a subclass.
template <class Service>
class TemplateInstaller : public Installer {
 public:
  static void Describe(Fields<TemplateInstaller>& fields) {
    fields.Required("template", &TemplateInstaller::template_);
  }

 private:
  void InstallBindings(Container& container) override {
    container.Bind<Service>().From(FromTemplate{template_}).Eager();
  }

  TemplateRef template_;
};

}  // namespace tandemere::client
