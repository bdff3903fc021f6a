#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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

}  // namespace tandemere::engine
