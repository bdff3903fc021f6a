/*
 * Sets up a scene's container, adds top objects and searches them by name.
 */
#include "platform/engine/scene/Scene.h"

#include "platform/di/Binder.h"

namespace tandemere::engine {

Scene::Scene(Engine& engine, std::string name, int build_index, di::Container& parent)
    : engine_(engine),
      name_(std::move(name)),
      build_index_(build_index),
      container_(std::make_unique<di::Container>(&parent)) {
  // Lets whatever this container serves ask for its own scene or container.
  container_->Bind<Scene>().FromInstance(this);
  container_->Bind<di::Container>().FromInstance(container_.get());
}

Scene::~Scene() = default;

// The constructor enters the new object in roots_, so the raw pointer isn't lost.
SceneObject& Scene::AddObject(std::string name) { return *new SceneObject(*this, nullptr, std::move(name)); }

SceneObject* Scene::Find(std::string_view name) const {
  // Searches the whole tree of one root before the next.
  for (SceneObject* root : roots_) {
    if (SceneObject* found = root->FindBelow(name)) return found;
  }
  return nullptr;
}

}  // namespace tandemere::engine
