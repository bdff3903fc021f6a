#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/scene/Scene.h"
#include "platform/tasks/Completion.h"

namespace tandemere::engine {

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

}  // namespace tandemere::engine
