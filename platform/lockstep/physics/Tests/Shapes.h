#pragma once

#include <vector>

#include "platform/lockstep/math/Tests/Real.h"
#include "platform/lockstep/physics/geometry/Solid.h"

namespace tandemere::lockstep {

/// A hexagon that points along x, rounded as content would round them.
inline const std::vector<geometry::Edge>& UnitHexagon() {
  static const std::vector<FPVector2> points = {{1, 0},  {0.5_fp, 0.866_fp},   {-0.5_fp, 0.866_fp},
                                                {-1, 0}, {-0.5_fp, -0.866_fp}, {0.5_fp, -0.866_fp}};
  static const std::vector<geometry::Edge> outline = geometry::MakeOutline(points).value();
  return outline;
}

}  // namespace tandemere::lockstep
