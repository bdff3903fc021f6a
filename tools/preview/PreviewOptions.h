#pragma once

#include <map>
#include <string>
#include <variant>
#include <vector>

#include "platform/engine/math/Math.h"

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

}  // namespace tandemere::preview
