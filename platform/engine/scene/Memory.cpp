/*
 * Reports heap use, then the persistent scene and each open one, as text. A recursive walk counts
 * a scene's objects and components into a sorted map, so the lines of a census keep a fixed order
 * between snapshots.
 */
#include "platform/engine/scene/Memory.h"

#include <malloc.h>

#include "platform/core/Format.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/Scenes.h"

namespace tandemere::engine {
namespace {

void Count(const SceneObject& object, std::map<std::string, int>& counts) {
  ++counts["SceneObject"];
  // The dereferenced pointer gives the dynamic class, so a derived component counts under its own
  // name.
  for (const Component* component : object.Components()) ++counts[core::TypeName(typeid(*component))];
  for (const SceneObject* child : object.Children()) Count(*child, counts);
}

std::string Census(const Scene& scene) {
  std::map<std::string, int> counts;
  for (const SceneObject* root : scene.Roots()) Count(*root, counts);
  std::string text = core::Format("\nScene {0}\n", scene.Name());
  for (const auto& [type, count] : counts) text += core::Format("  {0}: {1}\n", type, count);
  return text;
}

}  // namespace

std::string MemorySnapshot(const Engine& engine) {
  const struct mallinfo2 heap = mallinfo2();
  // Large blocks that malloc maps separately are not part of uordblks, so hblkhd is added.
  std::string text = core::Format("Heap in use: {0}\nHeap free: {1}\n", heap.uordblks + heap.hblkhd, heap.fordblks);
  text += Census(engine.GetScenes().Persistent());
  for (const Scene* scene : engine.GetScenes().Open()) text += Census(*scene);
  return text;
}

void ReleaseFreeMemory() { malloc_trim(0); }

}  // namespace tandemere::engine
