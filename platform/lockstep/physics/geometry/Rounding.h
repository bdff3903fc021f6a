#pragma once

#include "platform/lockstep/math/FPVector3.h"

// FP products round down, which over thousands of ticks would make resting bodies creep towards negative x and z.
// Physics scales its vectors with these instead.
namespace tandemere::lockstep {

/// `a` * `b`, rounded to the nearest raw unit.
constexpr FP RoundedProduct(FP a, FP b) { return FP::FromProduct(FP::WideProduct(a, b) + FP::kRawOne / 2); }

constexpr FPVector3 Scaled(const FPVector3& vector, FP scale) {
  return {RoundedProduct(vector.X, scale), RoundedProduct(vector.Y, scale), RoundedProduct(vector.Z, scale)};
}

}  // namespace tandemere::lockstep
