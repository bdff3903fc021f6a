#pragma once

#include <span>
#include <string_view>

#include "tools/bake/Geometry/Surface.h"
#include "tools/bake/Model/Model.h"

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

}  // namespace tandemere::bake
