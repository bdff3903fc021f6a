#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/tasks/Task.h"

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

/// A pending load or unload. It fails, with the reason, when the scene's content is bad.
using SceneOperation = tasks::Completion<>;

/// The open scenes. Loads are additive, and they and unloads happen in order at the start of a later frame.
class Scenes {
 public:
  explicit Scenes(Engine& engine);
  ~Scenes();

  /// The scene whose objects outlive all others. It is not among the open ones.
  Scene& Persistent() const { return *persistent_; }
  /// Where objects without a parent are made.
  Scene& Active() const { return active_ ? *active_ : *persistent_; }
  void SetActive(Scene& scene);
  /// In the order they were opened.
  std::vector<Scene*> Open() const;
  Scene* Find(std::string_view name) const;
  /// The first component of a type in the open scenes, taken in the order they were opened.
  template <class T>
  T* FindComponent(Search search = Search::ActiveOnly) const {
    for (const Scene* scene : Open()) {
      if (T* match = scene->FindComponent<T>(search)) return match;
    }
    return nullptr;
  }

  /// -1 for a scene that isn't in the project's list.
  int BuildIndexOf(std::string_view name) const;

  /// When the operation completes, the scene's objects exist and its container is initialised. Nothing for an unknown
  /// name.
  std::optional<SceneOperation> Load(std::string_view name);
  /// Nothing when no scene of that name is open.
  std::optional<SceneOperation> Unload(std::string_view name);
  /// Opens a scene that isn't in the project's list, at once. Throws when its content is bad.
  Scene& LoadNow(std::string name, const core::Node& document);
  void UnloadNow(Scene& scene);

  /// Raised ahead of the operation's completion. An unloaded scene has no objects left.
  Signal<Scene&> Loaded;
  Signal<Scene&> Unloaded;
  Signal<Scene&> ActiveChanged;

 private:
  friend class Engine;
  struct Request {
    std::string Name;
    bool Load = false;
    SceneOperation Operation;
  };

  void Boot();
  void RunRequests();
  void Tick();
  void Shutdown();
  Scene& Add(std::string name);
  core::Node Document(std::string_view name) const;
  void Fill(Scene& scene, const core::Node& document);
  void Populate(Scene& scene, const core::Node& document);
  void Clear(Scene& scene);
  void Remove(Scene& scene);

  Engine& engine_;
  std::unique_ptr<Scene> persistent_;
  std::vector<std::unique_ptr<Scene>> open_;
  Scene* active_ = nullptr;
  std::deque<Request> requests_;
};

class Engine;

/// What is in memory, as lines of text that two snapshots can be compared by: the heap's bytes, and each scene's number
/// of objects and of components by class.
std::string MemorySnapshot(const Engine& engine);

/// Hands the heap's free pages back to the system.
void ReleaseFreeMemory();

/// What the content's project.json says about the whole: all of it is empty when there is no such file.
class Project final : public Module {
 public:
  struct SceneEntry {
    std::string Name;
    std::string Path;
  };

  explicit Project(Engine& engine);

  /// By build index; the first is loaded at boot.
  std::vector<SceneEntry> SceneList;
  /// By layer number.
  std::vector<std::string> Layers{"Default"};
  /// The scene document that fills the persistent scene, and so the root container.
  std::string RootScene;
};

}  // namespace tandemere::engine
