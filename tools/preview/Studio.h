#pragma once

#include <map>
#include <string>
#include <variant>
#include <vector>

#include "platform/engine/math/Math.h"
#include "platform/engine/render/Image.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/scene/Engine.h"

namespace tandemere::preview {

/// A view from around the subject, framed to fit it. Yaw 0 faces the side of +z, which is a figure's front.
struct Orbit {
  float Yaw = 0;
  float Pitch = 0;
  float Zoom = 1;
  /// Moves the frame up, in world units.
  float Rise = 0;
};

/// A view from one point to another.
struct Shot {
  engine::Vec3 From{0};
  engine::Vec3 To{0};
  float FieldOfView = 40;
};

using Viewpoint = std::variant<Orbit, Shot>;

/// What the command line asks for.
struct PreviewOptions {
  /// Each is one or more content paths joined by '+'.
  std::vector<std::string> Subjects;
  std::vector<Viewpoint> Viewpoints;
  std::string Clip;
  std::vector<float> Times{0};
  std::string Skin = "#f2b990";
  /// Handed to a subject's renderers in turn.
  std::vector<std::string> Own{"#ff7a66"};
  std::string Material;
  std::map<std::string, float> BlendShapes;
  engine::Vec3 Sun{48, 150, 0};
  bool Floor = true;
  /// Of one picture, in pixels.
  int Width = 400;
  int Height = 500;
  int Columns = 4;
  std::string ContentFolder;
  std::string Output = "preview.png";
};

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
