#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "client/Prelude.h"
#include "platform/engine/scene/Scenes.h"

namespace tandemere::engine {
class Animator;
}

namespace tandemere::client {

/// The curtain that features draw over the screen while they load or unload a scene of their own:
///
///     co_await transition_->WhileCovered([this] { return LoadView(); });
class TransitionCanvasController final : public Component {
 public:
  static void Describe(Fields<TransitionCanvasController>& fields);

  void ShowTransition();
  void HideTransition();
  /// Whether it covers the whole screen.
  bool IsTransitionVisible() const;
  /// Covers the screen, runs the task that `change` starts, and uncovers the screen however that task ends. When
  /// calls overlap, the last to end uncovers it.
  Task<> WhileCovered(std::function<Task<>()> change);

 private:
  Handle<Animator> transition_animator_;
  int covered_changes_ = 0;
};

}  // namespace tandemere::client

namespace tandemere::runner {
class SimCallbackDispatcher;
struct SceneLoadBeginCallback;
struct SceneUnloadBeginCallback;
}  // namespace tandemere::runner

namespace tandemere::client {

/// The one door to loading scenes on top of the boot scene, the simulation's maps included. It also chooses the active
/// scene.
class SceneManager final : public Component {
 public:
  static void Describe(Fields<SceneManager>& fields);

  /// The load, which may already have been pending. Nothing when the scene is loaded or (with an error) unknown.
  std::optional<SceneOperation> TryLoadScene(const std::string& scene_name);
  /// Nothing when the scene isn't loaded.
  std::optional<SceneOperation> TryUnloadScene(const std::string& scene_name);
  /// All but the boot scene, the latest first.
  void UnloadAllScenes();

  /// The most recently loaded scene that passes the test, or null.
  Scene* TryGetScene(const std::function<bool(const Scene&)>& predicate) const;
  Scene* TryGetMenuScene() const { return TryGetScene(IsMenuScene); }
  Scene* TryGetGameplayScene() const { return TryGetScene(IsGameplayScene); }

  static bool IsMenuScene(const Scene& scene);
  static bool IsGameplayScene(const Scene& scene);
  bool IsSceneLoaded(std::string_view scene_name) const;
  bool IsSceneLoading(const std::string& scene_name) const { return loading_scenes_.contains(scene_name); }
  bool IsSceneUnloading(const std::string& scene_name) const { return unloading_scenes_.contains(scene_name); }
  bool AllScenesUnloaded() const { return scenes_->Open().size() == 1; }

  // Each carries the scene's name. A load that fails is done too, and its scene is then not loaded.
  Signal<const std::string&> SceneLoadBeginAction;
  Signal<const std::string&> SceneLoadDoneAction;
  Signal<const std::string&> SceneUnloadBeginAction;
  Signal<const std::string&> SceneUnloadDoneAction;

  void TEST_API_DispatchOnSceneLoaded(Scene& scene) const { TEST_API_OnSceneLoaded.Raise(scene); }
  void TEST_API_DispatchOnSceneUnloaded(Scene& scene) const { TEST_API_OnSceneUnloaded.Raise(scene); }
  Signal<Scene&> TEST_API_OnSceneLoaded;
  Signal<Scene&> TEST_API_OnSceneUnloaded;

 private:
  void OnCreate() override;
  void OnDestroy() override;
  void SubscribeSimSceneManagement();
  void OnSimSceneLoadBegin(runner::SceneLoadBeginCallback& callback);
  void OnSimSceneUnloadBegin(runner::SceneUnloadBeginCallback& callback);
  void OnSceneLoaded(Scene& scene);
  void OnSceneUnloaded(Scene& scene);
  Task<> WatchForFailure(std::string scene_name, SceneOperation load);

  Scenes* scenes_ = nullptr;
  runner::SimCallbackDispatcher* callbacks_ = nullptr;
  /// The boot scene's entry has no operation.
  std::map<std::string, std::optional<SceneOperation>> loading_scenes_;
  std::map<std::string, std::optional<SceneOperation>> unloading_scenes_;
  Subscriptions subscriptions_;
};

}  // namespace tandemere::client
