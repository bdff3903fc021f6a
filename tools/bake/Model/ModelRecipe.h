#pragma once

#include "tools/bake/Model/Model.h"

namespace tandemere::bake {

/// Builds a model or map recipe. `name` names the root node and its mesh.
Model BuildModel(const Value& recipe, const std::string& name);

/// Darkens each vertex by how much of its surroundings is blocked, as a recipe's "occlusion" asks.
void BakeOcclusion(Model& model, const Value& settings);

}  // namespace tandemere::bake
