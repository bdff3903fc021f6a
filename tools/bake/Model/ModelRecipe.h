#pragma once

#include "tools/bake/Model/Model.h"

namespace tandemere::bake {

/// Builds a model or map recipe. `name` names the root node and its mesh.
Model BuildModel(const Value& recipe, const std::string& name);

}  // namespace tandemere::bake
