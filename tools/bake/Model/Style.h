#pragma once

#include <string>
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

}  // namespace tandemere::bake
