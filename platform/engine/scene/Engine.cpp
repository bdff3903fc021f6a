/*
 * Owns the state of an engine and drives it frame by frame. RunFrame interleaves stages, to which
 * At attaches work, with the components' frame hooks and the scheduler's phases. Destruction takes
 * two steps: requests gather until DestroyDue, ahead of layout and rendering, and the remains stay
 * in memory until FreeBuried at the end of the frame. TearDown serves both the destructor and a
 * constructor that fails while registering modules.
 */
#include "platform/engine/scene/Engine.h"

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ObjectBuilder.h"
#include "platform/engine/scene/Scenes.h"

namespace tandemere::engine {

/// Registers every module, in the order that Modules.cpp gives.
void RegisterModules(Engine& engine);

namespace {

// Each thread has its own, so Engine::Current finds the engine only on the thread that made it.
thread_local Engine* current = nullptr;

}  // namespace

struct Engine::State {
  explicit State(EngineSettings settings)
      : Settings(std::move(settings)),
        Clocks(Settings.Clock ? *Settings.Clock : MachineClock),
        Content(std::make_unique<Assets>(Settings.ContentFolder)) {}

  // Members are initialised in this order: the clocks and the content read Settings, and the
  // scheduler is built on Clocks.
  EngineSettings Settings;
  core::SteadyClock MachineClock;
  core::Clocks Clocks;
  tasks::Scheduler Scheduler{Clocks};
  // Kept in order of registration, which TearDown follows backwards.
  std::vector<std::pair<const di::TypeKey*, std::unique_ptr<Module>>> Modules;
  std::unique_ptr<Assets> Content;
  di::Container Services;
  std::unique_ptr<Scenes> AllScenes;
  std::map<std::string, const ComponentType*, std::less<>> ComponentTypes;
  // The size relies on EndOfFrame being the last stage.
  std::array<Signal<>, static_cast<size_t>(Stage::EndOfFrame) + 1> Stages;
  HookLists Hooks;
  std::vector<Handle<SceneObject>> DoomedObjects;
  std::vector<Handle<Component>> DoomedComponents;
  std::vector<std::shared_ptr<void>> Buried;
  double PhysicsTime = 0;
};

Engine::Engine(EngineSettings settings) {
  if (settings.ContentFolder.empty()) settings.ContentFolder = core::DefaultContentFolder();
  state_ = std::make_unique<State>(std::move(settings));
  clocks_ = &state_->Clocks;
  // Set before scenes and modules are made, so Engine::Current already works while they are set
  // up.
  current = this;
  state_->AllScenes = std::make_unique<Scenes>(*this);
  Services().Bind<Engine>().FromInstance(this);
  Services().Bind<core::Clocks>().FromInstance(clocks_);
  Services().Bind<Assets>().FromInstance(&Content());
  Services().Bind<Scenes>().FromInstance(&GetScenes());
  Content().AddJsonReader<Template>([](const core::Node& json, const FieldContext&) {
    return MakeJsonTemplate(json, std::string(core::FileStem(json.Key())));
  });
  try {
    RegisterModules(*this);
  } catch (...) {
    // The destructor doesn't run for an object whose constructor throws, so the ordered teardown
    // is called by hand.
    TearDown();
    throw;
  }
}

Engine::~Engine() {
  // OnQuit runs while all scenes are still there, and before the Quitting signal.
  ForEachCreated([](Component& component) { component.OnQuit(); });
  core::Guarded([this] { Quitting.Raise(); });
  TearDown();
}

void Engine::TearDown() {
  GetScenes().Shutdown();
  state_->Scheduler.StopDetached();
  FreeBuried();
  // Assets may hold resources of a module, such as the renderer's, so they go first.
  Content().Clear();
  while (!state_->Modules.empty()) {
    // Moved out first, so FindModule no longer finds a module while it is being destroyed. It goes
    // at the end of each round, the latest registered first.
    const auto last = std::move(state_->Modules.back().second);
    state_->Modules.pop_back();
  }
  // Cleared last, because what is destroyed above may still ask for the current engine.
  current = nullptr;
}

Engine& Engine::Current() { return core::Require(current, "engine"); }

void Engine::Boot() { GetScenes().Boot(); }

void Engine::RunFrame() {
  using tasks::Phase;
  tasks::Scheduler& scheduler = state_->Scheduler;
  // Comes first, as the physics steps below are counted from the clock's new time.
  clocks_->BeginFrame();
  GetScenes().RunRequests();
  for (const Stage stage : {Stage::Window, Stage::Input, Stage::Pointer}) RunStage(stage);
  RunPhysicsSteps();

  RunStage(Stage::Network);
  GetScenes().Tick();
  // Orders up to -1 run here and those from 0 after the simulation, so each component gets OnFrame
  // at most once a frame.
  Hooks().Run(FrameHook::Frame, std::numeric_limits<int>::min(), -1);
  RunStage(Stage::Simulation);
  Hooks().Run(FrameHook::Frame, 0);
  scheduler.Run(Phase::Update);

  for (const Stage stage : {Stage::Tweens, Stage::Animation}) RunStage(stage);
  Hooks().Run(FrameHook::PreLate);
  scheduler.Run(Phase::PreLate);
  Hooks().Run(FrameHook::Late);
  scheduler.Run(Phase::Late);
  for (const Stage stage : {Stage::Cameras, Stage::Particles, Stage::Audio}) RunStage(stage);
  scheduler.Run(Phase::PostLate);

  // What was doomed during the frame is gone before it would be laid out or drawn. Requests made
  // in the stages below wait for the next frame.
  DestroyDue();
  for (const Stage stage : {Stage::Layout, Stage::Render, Stage::EndOfFrame}) RunStage(stage);
  FreeBuried();
}

void Engine::RunStage(Stage stage) { state_->Stages[static_cast<size_t>(stage)].Raise(); }

void Engine::RunPhysicsSteps() {
  // Catches up with scaled time in whole steps and carries the rest over. If a step were 0.02,
  // with PhysicsTime at 1.00 and the clock at 1.05, two steps would run and leave PhysicsTime at
  // 1.04. A frame may thus have no step or several.
  for (; state_->PhysicsTime + kPhysicsStep <= clocks_->Scaled().Now; state_->PhysicsTime += kPhysicsStep) {
    Hooks().Run(FrameHook::PhysicsStep);
    RunStage(Stage::PhysicsStep);
  }
}

void Engine::SetPaused(bool paused) {
  ForEachCreated([paused](Component& component) { component.OnPause(paused); });
  core::Guarded([&] { Paused.Raise(paused); });
}

void Engine::ForEachCreated(const std::function<void(Component&)>& visit) {
  std::vector<Scene*> scenes = GetScenes().Open();
  scenes.insert(scenes.begin(), &GetScenes().Persistent());
  // Gathered in full before the first visit, so hooks that add or remove objects don't disturb the
  // walk.
  std::vector<Component*> components;
  for (const Scene* scene : scenes) {
    for (const SceneObject* root : scene->Roots()) root->CollectComponents(Search::IncludeInactive, components);
  }
  for (Component* component : components) {
    // Checked just before each visit, since DestroyNow clears created_ on a component that an
    // earlier visit destroyed.
    if (component->created_) core::Guarded([&] { visit(*component); });
  }
}

void Engine::AddComponentType(const ComponentType& type) {
  // Emplace keeps an existing entry, so adding the same type again is harmless, while a second
  // type under that name throws.
  const auto [entry, added] = state_->ComponentTypes.emplace(core::TypeName(type.Info), &type);
  if (entry->second != &type) throw core::ArgumentError("Two component classes are named " + entry->first + '.');
}

const ComponentType* Engine::FindComponentType(std::string_view name) const {
  const auto entry = state_->ComponentTypes.find(name);
  return entry == state_->ComponentTypes.end() ? nullptr : entry->second;
}

Module* Engine::FindModule(const di::TypeKey& key) const {
  for (const auto& [module_key, module] : state_->Modules) {
    // Keys are compared by address, so a module is found only through the same key object that it
    // was added with.
    if (module_key == &key) return module.get();
  }
  return nullptr;
}

Module& Engine::AddModule(const di::TypeKey& key, std::unique_ptr<Module> module) {
  return *state_->Modules.emplace_back(&key, std::move(module)).second;
}

Subscription Engine::At(Stage stage, std::function<void()> work) {
  // Guarded one by one, so work that throws doesn't keep the rest of the stage from running.
  return state_->Stages[static_cast<size_t>(stage)].Subscribe([work = std::move(work)] { core::Guarded(work); });
}

const EngineSettings& Engine::Settings() const { return state_->Settings; }
Assets& Engine::Content() const { return *state_->Content; }
Scenes& Engine::GetScenes() const { return *state_->AllScenes; }
di::Container& Engine::Services() const { return state_->Services; }
HookLists& Engine::Hooks() const { return state_->Hooks; }

// Kept as a handle, so a target that is destroyed before its turn, or asked for twice, is skipped
// in DestroyDue.
void Engine::DestroyLater(SceneObject& object) { state_->DoomedObjects.emplace_back(&object); }

void Engine::DestroyLater(Component& component) { state_->DoomedComponents.emplace_back(&component); }

void Engine::DestroyDue() {
  const auto destroy_all = [](auto& doomed) {
    // Takes the list away before walking it, as OnDisable or OnDestroy may doom more and append to
    // it. The loop below picks those up in the same frame.
    for (const auto& target : std::exchange(doomed, {})) {
      if (target) target->DestroyNow();
    }
  };
  while (!state_->DoomedObjects.empty() || !state_->DoomedComponents.empty()) {
    destroy_all(state_->DoomedComponents);
    destroy_all(state_->DoomedObjects);
  }
}

// A shared_ptr to void remembers how to delete what it was made from, so one list can hold remains
// of different types.
void Engine::Bury(std::shared_ptr<void> remains) { state_->Buried.push_back(std::move(remains)); }

// Destructors may bury more, so each round empties a list that was taken out whole, until nothing
// is added.
void Engine::FreeBuried() {
  while (!state_->Buried.empty()) std::exchange(state_->Buried, {}).clear();
}

}  // namespace tandemere::engine
