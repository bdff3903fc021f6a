/*
 * Opens, fills, ticks and tears down scenes, and reads the project list that names them. Load and
 * Unload only queue a request; RunRequests later carries it out through LoadNow or UnloadNow.
 * Opening goes through Add, then Fill, which undoes the Add when Populate throws. Closing goes
 * through Clear, which destroys the objects, then Remove, which takes the scene off the open list
 * and passes it to the engine to be freed later. Each opened scene's container is a child of the
 * persistent scene's, so that one is filled first and torn down last.
 */
#include "platform/engine/scene/Scenes.h"

#include <malloc.h>

#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/di/Binder.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/ObjectBuilder.h"

namespace tandemere::engine {

Scene::Scene(Engine& engine, std::string name, int build_index, di::Container& parent)
    : engine_(engine),
      name_(std::move(name)),
      build_index_(build_index),
      container_(std::make_unique<di::Container>(&parent)) {
  container_->Bind<Scene>().FromInstance(this);
  container_->Bind<di::Container>().FromInstance(container_.get());
}

Scene::~Scene() = default;

SceneObject& Scene::AddObject(std::string name) { return *new SceneObject(*this, nullptr, std::move(name)); }

// Searches depth first, a whole root's tree before the next root, so a deep match under an early
// root beats a later root of the same name.
SceneObject* Scene::Find(std::string_view name) const {
  for (SceneObject* root : roots_) {
    if (SceneObject* found = root->FindBelow(name)) return found;
  }
  return nullptr;
}

// The persistent scene counts as loaded from the start, because Boot fills it with Populate and
// not Fill; no Loaded signal is raised for it.
Scenes::Scenes(Engine& engine) : engine_(engine), persistent_(new Scene(engine, "Persistent", -1, engine.Services())) {
  persistent_->loaded_ = true;
}

Scenes::~Scenes() = default;

void Scenes::SetActive(Scene& scene) {
  // The new scene is in place before the signal, so a handler that asks for Active gets it.
  // Setting the scene that is already active raises nothing.
  if (std::exchange(active_, &scene) != &scene) core::Guarded([&] { ActiveChanged.Raise(scene); });
}

std::vector<Scene*> Scenes::Open() const {
  std::vector<Scene*> scenes;
  scenes.reserve(open_.size());
  for (const auto& scene : open_) scenes.push_back(scene.get());
  return scenes;
}

Scene* Scenes::Find(std::string_view name) const {
  // Add doesn't refuse a name that is already open, so with duplicates this gives the one opened
  // first.
  const auto scene = std::ranges::find(open_, name, &Scene::name_);
  return scene == open_.end() ? nullptr : scene->get();
}

int Scenes::BuildIndexOf(std::string_view name) const {
  const auto& list = engine_.Get<Project>().SceneList;
  const auto entry = std::ranges::find(list, name, &Project::SceneEntry::Name);
  return entry == list.end() ? -1 : static_cast<int>(entry - list.begin());
}

std::optional<SceneOperation> Scenes::Load(std::string_view name) {
  if (BuildIndexOf(name) < 0) return std::nullopt;
  return requests_.emplace_back(Request{std::string(name), true}).Operation;
}

std::optional<SceneOperation> Scenes::Unload(std::string_view name) {
  // Checked against what is open now: a scene whose load is still queued isn't found, so unloading
  // it right after Load gives nothing.
  if (!Find(name)) return std::nullopt;
  return requests_.emplace_back(Request{std::string(name), false}).Operation;
}

Scene& Scenes::LoadNow(std::string name, const core::Node& document) {
  Scene& scene = Add(std::move(name));
  Fill(scene, document);
  return scene;
}

void Scenes::UnloadNow(Scene& scene) {
  // The scene is still used by the signal after Remove, which works because Remove hands it to
  // Bury instead of deleting it.
  Clear(scene);
  Remove(scene);
  core::Guarded([&] { Unloaded.Raise(scene); });
  // Remove has cleared active_ if this scene was the active one; the scene opened last takes over.
  // With none open, Active falls back to the persistent scene and ActiveChanged isn't raised.
  if (!active_ && !open_.empty()) SetActive(*open_.back());
}

void Scenes::Boot() {
  const Project& project = engine_.Get<Project>();
  // The first scene is open, though still loading, while the root's services are made.
  Scene* first = project.SceneList.empty() ? nullptr : &Add(project.SceneList.front().Name);
  if (!project.RootScene.empty()) Populate(*persistent_, engine_.Content().Json(project.RootScene));
  if (first) Fill(*first, Document(first->Name()));
}

void Scenes::RunRequests() {
  // Even an empty deque allocates, and this runs in every frame.
  if (requests_.empty()) return;
  // The queue is taken whole first, so a request made by a handler during this loop waits for the
  // next call and doesn't disturb the iteration.
  for (const Request& request : std::exchange(requests_, {})) {
    try {
      if (request.Load) {
        LoadNow(request.Name, Document(request.Name));
      } else if (Scene* scene = Find(request.Name)) {
        UnloadNow(*scene);
        engine_.FreeBuried();
      }
      request.Operation.Complete();
    } catch (...) {
      // A failure goes to its own operation only, and the requests after it still run.
      core::Log::Exception(std::current_exception());
      request.Operation.Fail(std::current_exception());
    }
  }
}

void Scenes::Tick() {
  persistent_->Services().Tick();
  // Indexed, with the size read again each time, since a service may open a scene in its tick and
  // so reallocate open_.
  for (size_t i = 0; i < open_.size(); ++i) open_[i]->Services().Tick();
}

void Scenes::Shutdown() {
  // Newest first, and without Unloaded signals or a new active scene.
  while (!open_.empty()) {
    Scene& last = *open_.back();
    Clear(last);
    Remove(last);
  }
  engine_.FreeBuried();
  Clear(*persistent_);
  engine_.FreeBuried();
  requests_.clear();
  // Goes last, because the other scenes' containers were created with this one as their parent.
  persistent_->container_.reset();
}

Scene& Scenes::Add(std::string name) {
  const int index = BuildIndexOf(name);
  Scene& scene = *open_.emplace_back(new Scene(engine_, std::move(name), index, persistent_->Services()));
  // Set directly, so the first scene to open becomes active without an ActiveChanged.
  if (!active_) active_ = &scene;
  return scene;
}

core::Node Scenes::Document(std::string_view name) const {
  // An unlisted name has index -1, which at() takes as a huge unsigned number and answers with
  // std::out_of_range.
  return engine_.Content().Json(engine_.Get<Project>().SceneList.at(BuildIndexOf(name)).Path);
}

void Scenes::Fill(Scene& scene, const core::Node& document) {
  try {
    Populate(scene, document);
  } catch (...) {
    // Takes the half-made scene away again before passing the error on, so a failed load leaves no
    // open scene; neither Loaded nor Unloaded is raised.
    Clear(scene);
    Remove(scene);
    throw;
  }
  scene.loaded_ = true;
  core::Guarded([&] { Loaded.Raise(scene); });
}

void Scenes::Populate(Scene& scene, const core::Node& document) {
  document.AllowOnly({"objects"});
  di::Container& container = scene.Services();
  ObjectBuilder builder(engine_);
  for (const core::Node& object : document["objects"].Items()) builder.Apply(builder.AddRoot(scene, nullptr), object);
  // The steps from here depend on their order: installers add bindings before anything is
  // injected, and injection is finished before Activate lets hooks run, so OnCreate can use its
  // services. The container's Initialize comes after those hooks.
  builder.ReadFields();
  builder.Install(container);
  container.Batch([&] {
    builder.Inject(container);
    container.Build();
  });
  builder.Activate();
  container.Initialize();
}

void Scenes::Clear(Scene& scene) {
  scene.loaded_ = false;
  scene.Services().Dispose();
  // Gathered below one object so that they all stay alive until the last hook has run. Hooks may add more.
  while (!scene.roots_.empty()) {
    const std::vector<SceneObject*> roots = std::exchange(scene.roots_, {});
    SceneObject& all = scene.AddObject(scene.Name());
    // The links are set by hand in both directions, down here and up in the loop.
    all.children_ = roots;
    for (SceneObject* root : roots) root->parent_ = &all;
    all.DestroyNow();
  }
}

void Scenes::Remove(Scene& scene) {
  // Cleared so that active_ can't point at a freed scene; choosing a successor is left to the
  // caller.
  if (active_ == &scene) active_ = nullptr;
  scene.ExpireHandles();
  // The scene must be in open_, which the persistent one is not, as the entry is used unchecked.
  const auto entry = std::ranges::find(open_, &scene, &std::unique_ptr<Scene>::get);
  engine_.Bury(std::move(*entry));
  open_.erase(entry);
}

namespace {

void Count(const SceneObject& object, std::map<std::string, int>& counts) {
  ++counts["SceneObject"];
  // Counts by the component's runtime class, since typeid looks through the reference to the
  // actual object.
  for (const Component* component : object.Components()) ++counts[core::TypeName(typeid(*component))];
  for (const SceneObject* child : object.Children()) Count(*child, counts);
}

std::string Census(const Scene& scene) {
  // An ordered map, so the lines of two snapshots come in the same order.
  std::map<std::string, int> counts;
  for (const SceneObject* root : scene.Roots()) Count(*root, counts);
  std::string text = core::Format("\nScene {0}\n", scene.Name());
  for (const auto& [type, count] : counts) text += core::Format("  {0}: {1}\n", type, count);
  return text;
}

}  // namespace

std::string MemorySnapshot(const Engine& engine) {
  // glibc counts large blocks that it maps separately in hblkhd and not in uordblks, so both are
  // added for the bytes in use.
  const struct mallinfo2 heap = mallinfo2();
  std::string text = core::Format("Heap in use: {0}\nHeap free: {1}\n", heap.uordblks + heap.hblkhd, heap.fordblks);
  text += Census(engine.GetScenes().Persistent());
  for (const Scene* scene : engine.GetScenes().Open()) text += Census(*scene);
  return text;
}

void ReleaseFreeMemory() { malloc_trim(0); }

Project::Project(Engine& engine) {
  constexpr std::string_view kPath = "project.json";
  if (!engine.Content().Exists(kPath)) return;
  const core::Node json = engine.Content().Json(kPath);
  json.AllowOnly({"root", "scenes", "layers"});
  RootScene = json.Get<std::string>("root", "");
  for (const core::Node& scene : json["scenes"].Members()) SceneList.push_back({scene.Key(), scene.AsText()});
  if (const auto layers = json.Find("layers")) ReadField(*layers, Layers, {engine.Content()});
  // Exactly 32 layers pass; 33 fail, with the error raised on the "layers" node.
  if (Layers.size() > 32) json["layers"].Fail("there can be at most 32 layers");
}

// Needs a current engine. With the default list, "Default" gives 0; an unlisted name throws and
// never yields -1.
int LayerNamed(std::string_view name) {
  const std::vector<std::string>& layers = Engine::Current().Get<Project>().Layers;
  const auto layer = std::ranges::find(layers, name);
  if (layer == layers.end()) throw core::ArgumentError(core::Format("project.json names no layer \"{0}\".", name));
  return static_cast<int>(layer - layers.begin());
}

}  // namespace tandemere::engine
