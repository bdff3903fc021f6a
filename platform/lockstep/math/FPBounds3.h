#pragma once

#include "platform/lockstep/math/FPVector3.h"

namespace tandemere::lockstep {

/// An axis-aligned box: its centre and half its size.
struct FPBounds3 {
  FPVector3 Center;
  FPVector3 Extents;

  constexpr FPVector3 Min() const { return Center - Extents; }
  constexpr FPVector3 Max() const { return Center + Extents; }
  /// A point on a face is inside.
  constexpr bool Contains(const FPVector3& point) const {
    const FPVector3 offset = (point - Center).Abs();
    return offset.X <= Extents.X && offset.Y <= Extents.Y && offset.Z <= Extents.Z;
  }

  friend constexpr bool operator==(const FPBounds3&, const FPBounds3&) = default;
};

}  // namespace tandemere::lockstep
