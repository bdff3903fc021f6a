#include "tools/bake/Model/ModelRecipe.h"

#include <algorithm>

#include "tools/bake/Model/BlendShapes.h"
#include "tools/bake/Model/Occlusion.h"
#include "tools/bake/Model/PartAssembler.h"

namespace tandemere::bake {
namespace {

/// Makes `origin` the model's zero, for a part that is drawn in place on a figure but hangs from one of its bones.
void MoveOrigin(Model& model, Vec3 origin) {
  for (ModelNode& node : model.Nodes) {
    if (node.Parent >= 0) node.Position -= origin;
    for (Mesh& mesh : node.Meshes) {
      for (Vertex& vertex : mesh.Vertices) vertex.Position -= origin;
    }
  }
}

}  // namespace

Model BuildModel(const Value& recipe, const std::string& name) {
  Model model;
  model.Nodes.emplace_back().Name = name;
  if (recipe["rig"]) {
    const Value rig = recipe["rig"].Follow();
    model.Rig = ReadRig(rig);
    model.BlendShapes = ReadBlendShapes(rig["blendShapes"], model.Rig);
  }
  std::ranges::move(ReadBlendShapes(recipe["blendShapes"], model.Rig), std::back_inserter(model.BlendShapes));

  PartAssembler(model).Add(recipe);
  BakeOcclusion(model, recipe["occlusion"]);
  if (const Value origin = recipe["origin"]) {
    if (recipe["rig"] || recipe["blendShapes"] || !model.Solids.empty()) {
      origin.Fail("cannot go with a rig, blend shapes or solid parts");
    }
    MoveOrigin(model, origin.Triple());
  }
  // glTF has no empty mesh, so a recipe that draws nothing gets one triangle of no size.
  if (Merged(model).Indices.empty())
    model.Nodes[0].Meshes.push_back(
        {recipe["material"].Text(Style().Material), {{.Normal = kUp, .Weights = {1, 0, 0, 0}}}, {0, 0, 0}});
  for (ModelNode& node : model.Nodes) {
    std::ranges::stable_partition(node.Meshes, [](const Mesh& mesh) { return !IsSeeThrough(mesh.Material); });
  }
  return model;
}

}  // namespace tandemere::bake
