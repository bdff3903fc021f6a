#pragma once

#include <span>

#include "platform/lockstep/math/FPVector3.h"
#include "simulation/model/Framework.h"

namespace tandemere::sim {

namespace MathExtensions {

constexpr FP CalculateSum(std::span<const FP> values) {
  FP sum;
  for (const FP value : values) sum += value;
  return sum;
}

/// Each component -1, 0 or 1.
constexpr FPVector3 Sign(const FPVector3& v) { return {FPMath::Sign(v.X), FPMath::Sign(v.Y), FPMath::Sign(v.Z)}; }

/// Component by component.
constexpr FPVector3 Mul(const FPVector3& a, const FPVector3& b) { return {a.X * b.X, a.Y * b.Y, a.Z * b.Z}; }

/// Component by component; a division by 0 gives 0.
constexpr FPVector3 Div(const FPVector3& a, const FPVector3& b) { return {a.X / b.X, a.Y / b.Y, a.Z / b.Z}; }

}  // namespace MathExtensions

namespace RandomExtensions {

/// Uniform over the disc. Draws twice from the frame's `RNG`.
FPVector2 RandomPointInCircle(Frame& frame, FP radius);

/// Draws once from 0 to `sum` and returns the first index whose running sum reaches the draw, or 0 if none does.
int GetRandomIndexByProbabilities(Frame& frame, FP sum, std::span<const FP> weights);
int GetRandomIndexByProbabilities(Frame& frame, std::span<const FP> weights);

}  // namespace RandomExtensions

}  // namespace tandemere::sim
