#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/scene/SceneObject.h"

namespace tandemere::engine {

/// Owns a tree of objects and the container that serves them.
class Scene final : public core::Trackable {
 public:
  ~Scene();

  const std::string& Name() const { return name_; }
  /// Its place in the project's scene list; -1 for the persistent scene.
  int BuildIndex() const { return build_index_; }
  /// False while it is loading and once it has begun to unload.
  bool IsLoaded() const { return loaded_; }
  Engine& GetEngine() const { return engine_; }
  /// A child of the root container, which is the persistent scene's.
  di::Container& Services() const { return *container_; }

  /// Not valid across changes to the hierarchy.
  std::span<SceneObject* const> Roots() const { return roots_; }
  /// A new, empty and active top object.
  SceneObject& AddObject(std::string name);
  /// The first object of that name at any depth.
  SceneObject* Find(std::string_view name) const;

  /// The first component of a type, anywhere in the scene.
  template <class T>
  T* FindComponent(Search search = Search::ActiveOnly) const {
    for (const SceneObject* root : roots_) {
      if (!root->IsSearched(search)) continue;
      if (T* match = root->GetInChildren<T>(search)) return match;
    }
    return nullptr;
  }

 private:
  friend class ObjectBuilder;
  friend class SceneObject;
  friend class Scenes;

  Scene(Engine& engine, std::string name, int build_index, di::Container& parent);

  Engine& engine_;
  std::string name_;
  int build_index_;
  bool loaded_ = false;
  std::unique_ptr<di::Container> container_;
  std::vector<SceneObject*> roots_;
};

}  // namespace tandemere::engine
