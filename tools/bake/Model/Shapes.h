#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tools/bake/Geometry/Surface.h"
#include "tools/bake/Model/Model.h"

namespace tandemere::bake {

/// How a part is coloured, shaded, bound and collided with. A group hands it down to the parts in it.
struct Style {
  /// How the paints are spread: as a gradient along an axis, out from the y or z axis, or in turn over the faces.
  enum class Pattern { AlongY, AlongX, AlongZ, FromY, FromZ, Bands, Wedges };
  enum class Solidity { None, Exact, Box, Pillar };

  std::vector<Paint> Paints{Paint()};
  Pattern Spread = Pattern::AlongY;
  std::string Material = "Toy";
  std::vector<int> Bones;
  float Shade = 1;
  bool Faceted = false;
  bool Hidden = false;
  Solidity Solid = Solidity::None;
  bool Ground = false;
  bool Trigger = false;
  std::string Layer;

  /// This style with the part's own fields laid over it.
  Style With(const Value& part, const Rig& rig) const;

  /// Which of the paints a face takes when they are stripes; else 0. Equal paints count as one, so they leave no seam.
  int StripeOf(const Surface::Face& face) const;

  /// The paint of one corner of a face, in a shape that fills `extent`.
  Paint PaintAt(Vec3 point, const Surface::Face& face, const Bounds& extent) const;
};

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
