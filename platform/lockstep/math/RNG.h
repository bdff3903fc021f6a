#pragma once

#include <cstdint>

#include "platform/lockstep/math/FP.h"

namespace tandemere::lockstep {

/// The frame's random generator (PCG32). Every call draws exactly once, whatever its range; an empty or reversed range
/// gives `min`.
struct RNG {
  uint64_t State = 0;
  uint64_t Increment = 1;

  /// Spreads the seed over the state and the stream with two SplitMix64 steps.
  static RNG FromSeed(int32_t seed);

  uint32_t NextBits();
  /// In [0, 1).
  FP Next();
  /// In [`min`, `max`).
  int32_t Next(int32_t min, int32_t max);
  /// In [`min`, `max`).
  FP Next(FP min, FP max);
  /// In [`min`, `max`].
  int32_t NextInclusive(int32_t min, int32_t max);
  /// In [`min`, `max`].
  FP NextInclusive(FP min, FP max);

  friend constexpr bool operator==(const RNG&, const RNG&) = default;
};

}  // namespace tandemere::lockstep
