#pragma once

#include "platform/lockstep/math/FPVector3.h"

namespace tandemere::lockstep {

/// An axis-aligned box kept as its corners, the form in which overlap is cheapest to test.
struct Aabb {
  FPVector3 Min;
  FPVector3 Max;

  static constexpr Aabb Around(const FPVector3& center, const FPVector3& extents) {
    return {center - extents, center + extents};
  }
  static constexpr Aabb Around(const FPVector3& center, FP reach) { return Around(center, {reach, reach, reach}); }

  constexpr Aabb Union(const Aabb& other) const {
    return {FPVector3::Min(Min, other.Min), FPVector3::Max(Max, other.Max)};
  }
  constexpr bool Overlaps(const Aabb& other) const {
    // One branch for all six comparisons: taken singly they are too random to predict.
    const int separations = (Max.X.Raw < other.Min.X.Raw) + (other.Max.X.Raw < Min.X.Raw) +
                            (Max.Y.Raw < other.Min.Y.Raw) + (other.Max.Y.Raw < Min.Y.Raw) +
                            (Max.Z.Raw < other.Min.Z.Raw) + (other.Max.Z.Raw < Min.Z.Raw);
    return separations == 0;
  }
};

}  // namespace tandemere::lockstep
