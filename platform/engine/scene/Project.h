#pragma once

#include <string>
#include <vector>

#include "platform/engine/scene/Engine.h"

namespace tandemere::engine {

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
