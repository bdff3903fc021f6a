#pragma once

#include <array>
#include <string>
#include <vector>

#include "tools/bake/Geometry/Maths.h"
#include "tools/bake/Model/Rig.h"
#include "tools/bake/Recipe/Value.h"

namespace tandemere::bake {

struct Vertex {
  Vec3 Position{0};
  Vec3 Normal{0};
  Vec2 Uv{0};
  bake::Paint Paint;
  glm::ivec4 Joints{0};
  Vec4 Weights{0};
  float Shade = 1;     ///< How much of its ambient occlusion it shows.
  bool Decal = false;  ///< It lies on another surface, which it must not darken.
};

/// Materials that are drawn after the others, and cast no ambient occlusion.
inline bool IsSeeThrough(std::string_view material) { return material == "Glass" || material == "Water"; }

/// The triangles of one node that share a material, in model space.
struct Mesh {
  std::string Material;
  std::vector<Vertex> Vertices;
  std::vector<uint32_t> Indices;

  Triangle TriangleAt(size_t first_index) const {
    const auto corner = [&](size_t i) { return Vertices[Indices[first_index + i]].Position; };
    return {corner(0), corner(1), corner(2)};
  }
};

/// A named piece that a scene can find, move or hide. Its pose is in model space.
struct ModelNode {
  std::string Name;
  int Parent = -1;
  Vec3 Position{0};
  Quat Rotation = kNoRotation;
  std::vector<Mesh> Meshes;
};

/// What one solid part gives the simulation to collide with, in model space.
struct Solid {
  enum class Form { Box, Sphere, Pillar, Mesh };

  std::string Name;  ///< Of the node that the part is in; empty for the root.
  Form Shape = Form::Mesh;
  Vec3 Position{0};
  Quat Rotation = kNoRotation;
  Vec3 Size{0};                     ///< Of the box around it.
  std::vector<Triangle> Triangles;  ///< The surface, whatever the form.
  std::string Layer;                ///< Empty for the default.
  bool Trigger = false;             ///< It is noticed, but stops nothing.
  bool Ground = false;              ///< Players may be spawned on it.
};

/// Moves and scales space near a point, fading out smoothly with distance.
struct Bulge {
  Vec3 Centre{0};
  Vec3 Reach{1};
  Vec3 Scale{1};
  Vec3 Move{0};
};

/// A change of form that is defined on space and bones rather than on vertices, so it fits every mesh of a rig.
struct BlendShape {
  std::string Name;
  std::vector<Bulge> Bulges;
  std::vector<float> Girth;  ///< For each bone, the factor on the distance from it.
};

/// A model as built from its recipe, in the game's space. Node 0 is the root.
struct Model {
  std::vector<ModelNode> Nodes;
  bake::Rig Rig;
  std::vector<BlendShape> BlendShapes;
  std::vector<Solid> Solids;
};

/// Builds a model or map recipe. `name` names the root node and its mesh.
Model BuildModel(const Value& recipe, const std::string& name);

/// Darkens each vertex by how much of its surroundings is blocked, as a recipe's "occlusion" asks.
void BakeOcclusion(Model& model, const Value& settings);

}  // namespace tandemere::bake
