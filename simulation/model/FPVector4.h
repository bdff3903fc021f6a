#pragma once

#include "simulation/model/Framework.h"

namespace tandemere::sim {

/// Four fixed-point numbers. `W` lies first in memory and on the wire, although it is the constructor's last argument.
struct FPVector4 {
  static constexpr int32_t kHashSeed = 337;

  FP W;
  FP X;
  FP Y;
  FP Z;
  TD_RECORD(FPVector4, W, X, Y, Z)

  constexpr FPVector4() = default;
  constexpr FPVector4(FP x, FP y, FP z, FP w) : W(w), X(x), Y(y), Z(z) {}
  constexpr explicit FPVector4(FP value) : FPVector4(value, value, value, value) {}

  bool operator==(const FPVector4&) const = default;
};

}  // namespace tandemere::sim
