#pragma once

#include "tools/bake/Model/Shapes.h"
#include "tools/bake/Model/Style.h"

namespace tandemere::bake {

/// The simple collider that a part's shape could have; a mesh once its fields have bent it out of that form.
Solid::Form FormOf(const ShapeKind& kind, const Value& part);

/// The collider of a part that fills `extent` in its own space and became `mesh` through `placement`.
Solid MakeSolid(Solid::Form form, const Style& style, const Bounds& extent, const Mat4& placement, const Mesh& mesh);

/// The eight (x, z) corners of a pillar.
std::vector<Vec2> PillarCorners(const Solid& pillar);

}  // namespace tandemere::bake
