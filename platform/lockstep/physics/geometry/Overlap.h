#pragma once

#include <optional>

#include "platform/lockstep/physics/geometry/Solid.h"

namespace tandemere::lockstep::geometry {

/// Where a probe meets a solid.
struct Touch {
  /// On the solid's surface, nearest to the probe.
  FPVector3 Point;
  /// Out of the solid, towards the probe.
  FPVector3 Normal;
};

/// Nothing when the two are apart. `probe_center` is the middle of `probe`. Triangles count from both sides.
std::optional<Touch> Overlap(const Solid& solid, const Solid& probe, const FPVector3& probe_center);

}  // namespace tandemere::lockstep::geometry
