#pragma once

#include <string>
#include <vector>

#include "platform/engine/render/Image.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/scene/Engine.h"
#include "tools/preview/PreviewOptions.h"

namespace tandemere::preview {

/// An engine with a light, a sky and a floor, in which subjects are set up and photographed one after another.
/// Components that only the game knows are left out, and a subject's own light and environment win over the studio's.
class Studio {
 public:
  /// `options` must outlive the studio.
  explicit Studio(const PreviewOptions& options);

  /// All the pictures in a grid, from left to right and top to bottom.
  engine::Image Shoot();

 private:
  void ShootSubject(const std::string& paths, std::vector<engine::Image>& pictures);
  engine::Scene& Open(const std::string& paths);
  /// `entry` is a template's path, optionally with "@" and the name of the object to hang it from.
  void AddCopy(const std::string& entry, engine::Scene& scene);
  void Dress(engine::MeshRenderer& renderer, const std::string& own_color);
  void Pose(engine::SceneObject& root, float seconds);
  void PlaceFloor(const engine::Bounds& subject);
  engine::View ViewFrom(const Viewpoint& viewpoint, const engine::Bounds& subject) const;
  engine::Color ParseColor(const std::string& text) const;

  const PreviewOptions& options_;
  core::ManualClock clock_;
  engine::Engine engine_;
  engine::SceneObject& floor_;
};

}  // namespace tandemere::preview
