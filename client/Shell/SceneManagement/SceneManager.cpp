/*
 * Loads and unloads scenes by name, decides which one is active and works the curtain that can
 * hide such changes. Requests from the simulation and from other callers meet in TryLoadScene and
 * TryUnloadScene, which keep the pending operation under the scene's name. The loaded and unloaded
 * events then remove that entry, choose the active scene and raise the done signal, in this order,
 * so listeners find the state already settled.
 */
#include "client/Shell/SceneManagement/SceneManager.h"

#include "client/Shell/Logging/Log.h"
#include "client/Shell/SceneManagement/SceneControllers.h"
#include "client/Shell/Utility/SceneObjectExtensions.h"
#include "platform/core/Errors.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/scene/Engine.h"
#include "platform/runner/SimCallbacks.h"

namespace tandemere::client {
namespace {

const ParameterId kVisible("Visible");

}  // namespace

void TransitionCanvasController::Describe(Fields<TransitionCanvasController>& fields) {
  fields.Required("transitionAnimator", &TransitionCanvasController::transition_animator_);
}

void TransitionCanvasController::ShowTransition() { transition_animator_->SetBool(kVisible, true); }

void TransitionCanvasController::HideTransition() { transition_animator_->SetBool(kVisible, false); }

bool TransitionCanvasController::IsTransitionVisible() const { return transition_animator_->IsInState("Shown"); }

Task<> TransitionCanvasController::WhileCovered(std::function<Task<>()> change) {
  ++covered_changes_;
  ShowTransition();
  // Set up before the first wait, so the count drops whether the change returns or throws. It goes
  // through a handle because the component may be destroyed before the task ends.
  const ScopeExit uncover([self = Handle<TransitionCanvasController>(this)] {
    if (self && --self->covered_changes_ == 0 && self->transition_animator_) self->HideTransition();
  });
  co_await WaitUntil([this] { return IsTransitionVisible(); });
  co_await change();
}

namespace {

// Build indices 1 and 2 are menu scenes, 3 and up are gameplay scenes, and 0 or a negative index
// is neither.
constexpr int kFirstMenuScene = 1;
constexpr int kFirstGameplayScene = 3;

}  // namespace

void SceneManager::Describe(Fields<SceneManager>& fields) {
  fields.Injected(&SceneManager::scenes_);
  fields.Injected(&SceneManager::callbacks_);
}

void SceneManager::OnCreate() {
  subscriptions_ += scenes_->Loaded.Subscribe(this, &SceneManager::OnSceneLoaded);
  subscriptions_ += scenes_->Unloaded.Subscribe(this, &SceneManager::OnSceneUnloaded);
  SubscribeSimSceneManagement();
  // The active scene may still be loading, and this manager didn't start that load. Its entry
  // makes IsSceneLoading true, while TryLoadScene returns nothing for it.
  if (!scenes_->Active().IsLoaded()) loading_scenes_.try_emplace(scenes_->Active().Name());
}

void SceneManager::OnDestroy() {
  UnloadAllScenes();
  subscriptions_.Reset();
}

void SceneManager::SubscribeSimSceneManagement() {
  subscriptions_ += callbacks_->Subscribe(this, &SceneManager::OnSimSceneLoadBegin);
  subscriptions_ += callbacks_->Subscribe(this, &SceneManager::OnSimSceneUnloadBegin);
}

void SceneManager::OnSimSceneLoadBegin(runner::SceneLoadBeginCallback& callback) {
  callback.Operation = TryLoadScene(callback.SceneName);
}

void SceneManager::OnSimSceneUnloadBegin(runner::SceneUnloadBeginCallback& callback) {
  callback.Operation = TryUnloadScene(callback.SceneName);
}

std::optional<SceneOperation> SceneManager::TryLoadScene(const std::string& scene_name) {
  if (IsSceneLoaded(scene_name)) return std::nullopt;
  if (const auto pending = loading_scenes_.find(scene_name); pending != loading_scenes_.end()) return pending->second;
  if (scenes_->BuildIndexOf(scene_name) < 0) {
    TD_LOG_ERROR("There is no scene named {0}", scene_name);
    return std::nullopt;
  }
  // Those who show the loading are told before it starts.
  SceneLoadBeginAction.Raise(scene_name);
  std::optional<SceneOperation> load = scenes_->Load(scene_name);
  // Stored before the watcher runs, so that even a failure reported at once finds the entry to
  // erase.
  loading_scenes_[scene_name] = load;
  Run(WatchForFailure(scene_name, *load));
  return load;
}

// Takes its arguments by value because the coroutine can outlive the caller's. On success it does
// nothing and leaves the entry and the done signal to OnSceneLoaded.
Task<> SceneManager::WatchForFailure(std::string scene_name, SceneOperation load) {
  try {
    co_await load.Wait();
  } catch (const std::exception& error) {
    TD_LOG_ERROR("Failed to load the scene {0}: {1}", scene_name, error.what());
    // With the entry gone, a later TryLoadScene starts afresh instead of returning the failed
    // operation.
    loading_scenes_.erase(scene_name);
    SceneLoadDoneAction.Raise(scene_name);
  }
}

std::optional<SceneOperation> SceneManager::TryUnloadScene(const std::string& scene_name) {
  if (!IsSceneLoaded(scene_name)) return std::nullopt;
  if (const auto pending = unloading_scenes_.find(scene_name); pending != unloading_scenes_.end())
    return pending->second;
  SceneUnloadBeginAction.Raise(scene_name);
  std::optional<SceneOperation> unload = unloading_scenes_[scene_name] = scenes_->Unload(scene_name);
  return unload;
}

void SceneManager::UnloadAllScenes() {
  const std::vector<Scene*> open = scenes_->Open();
  // The test comes before the decrement: with three scenes open the loop visits indices 2 and 1,
  // and leaves 0, the boot scene. An empty list ends it at once.
  for (size_t i = open.size(); i-- > 1;) TryUnloadScene(open[i]->Name());
}

Scene* SceneManager::TryGetScene(const std::function<bool(const Scene&)>& predicate) const {
  const std::vector<Scene*> open = scenes_->Open();
  const auto match =
      std::find_if(open.rbegin(), open.rend(), [&](Scene* scene) { return scene->IsLoaded() && predicate(*scene); });
  return match == open.rend() ? nullptr : *match;
}

bool SceneManager::IsMenuScene(const Scene& scene) {
  return scene.BuildIndex() >= kFirstMenuScene && scene.BuildIndex() < kFirstGameplayScene;
}

bool SceneManager::IsGameplayScene(const Scene& scene) { return scene.BuildIndex() >= kFirstGameplayScene; }

bool SceneManager::IsSceneLoaded(std::string_view scene_name) const {
  const Scene* scene = scenes_->Find(scene_name);
  return scene && scene->IsLoaded();
}

void SceneManager::OnSceneLoaded(Scene& scene) {
  loading_scenes_.erase(scene.Name());
  const bool uncovered_map = IsGameplayScene(scene) && !IsMenuScene(scenes_->Active());
  // A menu scene always takes over, but a map doesn't displace an active menu: if index 3 loads
  // while index 1 is active, it waits until OnSceneUnloaded picks it. The last condition covers a
  // scene that is the only one open.
  if (IsMenuScene(scene) || uncovered_map || AllScenesUnloaded()) scenes_->SetActive(scene);
  SceneLoadDoneAction.Raise(scene.Name());
}

void SceneManager::OnSceneUnloaded(Scene& scene) {
  unloading_scenes_.erase(scene.Name());
  // Prefers a menu, then a map, then whatever was loaded last. If nothing is loaded, the active
  // scene isn't touched.
  Scene* next = TryGetMenuScene();
  if (!next) next = TryGetGameplayScene();
  if (!next) next = TryGetScene([](const Scene&) { return true; });
  if (next) scenes_->SetActive(*next);
  SceneUnloadDoneAction.Raise(scene.Name());
}

namespace {

class SceneManagerInstaller final : public Installer {
  void InstallBindings(Container& container) override { container.Bind<SceneManager>().Eager(); }
};

class TransitionCanvasInstaller final : public TemplateInstaller<TransitionCanvasController> {};

}  // namespace

void RegisterSceneManagement(Engine& engine) {
  engine.Register<SceneManagerInstaller, SceneCameraController, SceneUIController, GraphicRaycasterController,
                  TransitionCanvasInstaller, TransitionCanvasController>();
}

}  // namespace tandemere::client
