#pragma once

#include <span>
#include <string_view>

#include "tools/bake/Geometry/Surface.h"
#include "tools/bake/Model/Model.h"
#include "tools/bake/Model/Style.h"

namespace tandemere::bake {

/// One kind of shape that a part can be.
struct ShapeKind {
  std::string_view Key;                   ///< The field that selects it and gives its main measurements.
  std::vector<std::string_view> Options;  ///< The other fields that it reads.
  Surface (*Build)(const Value& part);
  Solid::Form Collider = Solid::Form::Mesh;
};

/// The kind whose key the part has; none for a group.
const ShapeKind* FindShapeKind(const Value& part);

/// Reads a list of corners, {"star": points, "radii": [outer, inner]}, or {"half": corners} to be mirrored in x,
/// and passes a curve through it with `smooth` steps for each corner.
std::vector<Vec2> ReadOutline(const Value& outline, const Value& smooth);

/// The simple collider that a part's shape could have; a mesh once its fields have bent it out of that form.
Solid::Form FormOf(const ShapeKind& kind, const Value& part);

/// The collider of a part that fills `extent` in its own space and became `mesh` through `placement`.
Solid MakeSolid(Solid::Form form, const Style& style, const Bounds& extent, const Mat4& placement, const Mesh& mesh);

/// The eight (x, z) corners of a pillar.
std::vector<Vec2> PillarCorners(const Solid& pillar);

}  // namespace tandemere::bake
