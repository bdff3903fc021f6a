#pragma once

#include <cmath>

#include "platform/lockstep/math/FPVector3.h"
#include "platform/lockstep/math/RNG.h"

// Random values for tests, and bridges to the double precision in which they work out what to expect.
namespace tandemere::lockstep {

inline constexpr double kRawUnit = 1.0 / FP::kRawOne;

inline double Real(FP value) { return static_cast<double>(value.Raw) * kRawUnit; }

inline FP Fixed(double value) { return FP::FromRaw(std::llround(value / kRawUnit)); }

inline double RealDistance(const FPVector3& a, const FPVector3& b) {
  return std::hypot(Real(a.X - b.X), Real(a.Y - b.Y), Real(a.Z - b.Z));
}

inline FPVector3 RandomVector(RNG& rng, FP reach) {
  return {rng.Next(-reach, reach), rng.Next(-reach, reach), rng.Next(-reach, reach)};
}

}  // namespace tandemere::lockstep
