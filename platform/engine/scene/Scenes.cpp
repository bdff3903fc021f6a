#include "platform/engine/scene/Scenes.h"

#include "platform/core/Log.h"
#include "platform/engine/scene/ObjectBuilder.h"
#include "platform/engine/scene/Project.h"

namespace tandemere::engine {

Scenes::Scenes(Engine& engine) : engine_(engine), persistent_(new Scene(engine, "Persistent", -1, engine.Services())) {
  persistent_->loaded_ = true;
}

Scenes::~Scenes() = default;

void Scenes::SetActive(Scene& scene) {
  if (std::exchange(active_, &scene) != &scene) core::Guarded([&] { ActiveChanged.Raise(scene); });
}

std::vector<Scene*> Scenes::Open() const {
  std::vector<Scene*> scenes;
  scenes.reserve(open_.size());
  for (const auto& scene : open_) scenes.push_back(scene.get());
  return scenes;
}

Scene* Scenes::Find(std::string_view name) const {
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
  if (!Find(name)) return std::nullopt;
  return requests_.emplace_back(Request{std::string(name), false}).Operation;
}

Scene& Scenes::LoadNow(std::string name, const core::Node& document) {
  Scene& scene = Add(std::move(name));
  Fill(scene, document);
  return scene;
}

void Scenes::UnloadNow(Scene& scene) {
  Clear(scene);
  Remove(scene);
  core::Guarded([&] { Unloaded.Raise(scene); });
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
      core::Log::Exception(std::current_exception());
      request.Operation.Fail(std::current_exception());
    }
  }
}

void Scenes::Tick() {
  persistent_->Services().Tick();
  for (size_t i = 0; i < open_.size(); ++i) open_[i]->Services().Tick();
}

void Scenes::Shutdown() {
  while (!open_.empty()) {
    Scene& last = *open_.back();
    Clear(last);
    Remove(last);
  }
  engine_.FreeBuried();
  Clear(*persistent_);
  engine_.FreeBuried();
  requests_.clear();
  persistent_->container_.reset();
}

Scene& Scenes::Add(std::string name) {
  const int index = BuildIndexOf(name);
  Scene& scene = *open_.emplace_back(new Scene(engine_, std::move(name), index, persistent_->Services()));
  if (!active_) active_ = &scene;
  return scene;
}

core::Node Scenes::Document(std::string_view name) const {
  return engine_.Content().Json(engine_.Get<Project>().SceneList.at(BuildIndexOf(name)).Path);
}

void Scenes::Fill(Scene& scene, const core::Node& document) {
  try {
    Populate(scene, document);
  } catch (...) {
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
    all.children_ = roots;
    for (SceneObject* root : roots) root->parent_ = &all;
    all.DestroyNow();
  }
}

void Scenes::Remove(Scene& scene) {
  if (active_ == &scene) active_ = nullptr;
  scene.ExpireHandles();
  const auto entry = std::ranges::find(open_, &scene, &std::unique_ptr<Scene>::get);
  engine_.Bury(std::move(*entry));
  open_.erase(entry);
}

}  // namespace tandemere::engine
