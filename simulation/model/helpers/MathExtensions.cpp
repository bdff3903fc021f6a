/*
 * Draws random points and weighted indices from the frame's own `RNG`, so each call advances
 * simulation state.
 */
#include "simulation/model/helpers/MathExtensions.h"

#include "simulation/model/Frame.h"

namespace tandemere::sim {
namespace RandomExtensions {

FPVector2 RandomPointInCircle(Frame& frame, FP radius) {
  const FP angle = frame.RNG.Next() * FPMath::kTwoPi;
  // The square root evens out the density: a draw of 0.25 gives half the radius, which encloses a
  // quarter of the area.
  const FP distance = radius * FPMath::Sqrt(frame.RNG.Next());
  return {FPMath::Cos(angle) * distance, FPMath::Sin(angle) * distance};
}

int GetRandomIndexByProbabilities(Frame& frame, FP sum, std::span<const FP> weights) {
  const FP draw = frame.RNG.NextInclusive(FP(0), sum);
  FP running;
  for (int index = 0; index < std::ssize(weights); ++index) {
    running += weights[index];
    // With weights 1, 3, 6 and a draw of 3.5, the running sums 1 and 4 select index 1.
    if (running >= draw) return index;
  }
  return 0;
}

int GetRandomIndexByProbabilities(Frame& frame, std::span<const FP> weights) {
  return GetRandomIndexByProbabilities(frame, MathExtensions::CalculateSum(weights), weights);
}

}  // namespace RandomExtensions
}  // namespace tandemere::sim
