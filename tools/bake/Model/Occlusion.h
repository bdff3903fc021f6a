#pragma once

#include "tools/bake/Model/Model.h"

namespace tandemere::bake {

/// Darkens each vertex by how much of its surroundings is blocked, as a recipe's "occlusion" asks.
void BakeOcclusion(Model& model, const Value& settings);

}  // namespace tandemere::bake
