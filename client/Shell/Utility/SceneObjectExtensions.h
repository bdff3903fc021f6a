#pragma once

#include <functional>

#include "client/Prelude.h"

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
