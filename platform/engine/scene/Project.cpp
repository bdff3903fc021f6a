/*
 * Loads the scene list, layer names and root scene from project.json, and looks up layer numbers
 * by name. A layer's number is its position in Layers.
 */
#include "platform/engine/scene/Project.h"

#include "platform/core/Format.h"

namespace tandemere::engine {

Project::Project(Engine& engine) {
  constexpr std::string_view kPath = "project.json";
  if (!engine.Content().Exists(kPath)) return;
  const core::Node json = engine.Content().Json(kPath);
  json.AllowOnly({"root", "scenes", "layers"});
  RootScene = json.Get<std::string>("root", "");
  for (const core::Node& scene : json["scenes"].Members()) SceneList.push_back({scene.Key(), scene.AsText()});
  if (const auto layers = json.Find("layers")) ReadField(*layers, Layers, {engine.Content()});
  // Layer numbers index the bits of a 32-bit LayerMask, so 31 is the highest that fits.
  if (Layers.size() > 32) json["layers"].Fail("there can be at most 32 layers");
}

int LayerNamed(std::string_view name) {
  const std::vector<std::string>& layers = Engine::Current().Get<Project>().Layers;
  // With Layers holding "Default" and "Water", "Water" gives 1. The first match wins.
  const auto layer = std::ranges::find(layers, name);
  if (layer == layers.end()) throw core::ArgumentError(core::Format("project.json names no layer \"{0}\".", name));
  return static_cast<int>(layer - layers.begin());
}

}  // namespace tandemere::engine
