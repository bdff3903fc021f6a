#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Image.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/Mesh.h"

namespace tandemere::engine {

/// The nodes, meshes and materials of a glTF file, in the engine's space.
struct Model {
  /// A mesh with a material for each of its sub-meshes.
  struct Part {
    std::shared_ptr<engine::Mesh> Mesh;
    std::vector<std::shared_ptr<Material>> Materials;
    /// From 0 to 100.
    std::vector<float> BlendShapeWeights;
  };

  struct Node {
    std::string Name;
    Vec3 Position{0};
    Quat Rotation = kIdentity;
    Vec3 Scale{1};
    /// An index into `Parts`, or -1.
    int Part = -1;
    /// Indices into `Nodes`.
    std::vector<int> Children;
    /// Indices into `Nodes`, when the part is skinned.
    std::vector<int> Bones;
  };

  /// Gives the material that stands in for the file's material of that name, or null to use the file's own.
  using MaterialFinder = std::function<std::shared_ptr<Material>(const std::string& name)>;

  /// Throws ContentError when the file is unsound.
  static Model Load(const std::string& path, const MaterialFinder& find_material);

  /// The part whose mesh or node has that name; with no name, the first. Null when there is none.
  const Part* FindPart(std::string_view name) const;

  std::vector<Part> Parts;
  std::vector<Node> Nodes;
  /// The nodes of the file's scene that have no parent.
  std::vector<int> Roots;
};

class SceneObject;

/// Takes a picture of one object by itself, framed to fit. It needs no camera.
struct ModelPreview {
  /// The box in the world around the enabled renderers at and below `model`, as they are posed now.
  static std::optional<Bounds> Measure(const SceneObject& model);

  /// The view that frames `bounds` in a picture whose width over its height is `aspect`.
  View Frame(const Bounds& bounds, float aspect) const;
  /// Draws the enabled renderers at and below `model`, whatever their layers, under the light that was enabled last.
  Image Render(const SceneObject& model, int width, int height) const;

  /// The way the camera looks, in the model's space for `Render` and in the world for `Frame`.
  Vec3 Direction{0, 0, -1};
  /// The fraction by which the frame is larger than the model; below 0 it crops.
  float Padding = 0;
  /// Moves the frame right and up, in world units.
  Vec2 Offset{0};
  Color Background = kClear;
  bool Orthographic = true;
  /// Vertical, in degrees, when the view isn't orthographic.
  float FieldOfView = 30;
};

}  // namespace tandemere::engine
