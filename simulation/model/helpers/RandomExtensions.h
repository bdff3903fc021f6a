#pragma once

#include <span>

#include "platform/lockstep/math/FPVector3.h"
#include "simulation/model/Framework.h"

namespace tandemere::sim {
namespace RandomExtensions {

/// Uniform over the disc. Draws twice from the frame's `RNG`.
FPVector2 RandomPointInCircle(Frame& frame, FP radius);

/// Draws once from 0 to `sum` and returns the first index whose running sum reaches the draw, or 0 if none does.
int GetRandomIndexByProbabilities(Frame& frame, FP sum, std::span<const FP> weights);
int GetRandomIndexByProbabilities(Frame& frame, std::span<const FP> weights);

}  // namespace RandomExtensions
}  // namespace tandemere::sim
