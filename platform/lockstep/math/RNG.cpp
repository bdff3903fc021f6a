/*
 * Turns a seed into a generator's state, and its 32-bit draws into numbers of a given range. Each
 * ranged method takes one draw from `NextBits` and hands it to `Scale`, so the sequence advances
 * alike whatever the range.
 */
#include "platform/lockstep/math/RNG.h"

#include <bit>

namespace tandemere::lockstep {
namespace {

uint64_t SplitMix64(uint64_t& state) {
  state += 0x9E3779B97F4A7C15;
  uint64_t mixed = state;
  mixed = (mixed ^ (mixed >> 30)) * 0xBF58476D1CE4E5B9;
  mixed = (mixed ^ (mixed >> 27)) * 0x94D049BB133111EB;
  return mixed ^ (mixed >> 31);
}

/// Scales 32 random bits to [`min`, `end`). Rejection would be a shade more even, but would make the number of draws
/// depend on the range.
int64_t Scale(uint32_t bits, int64_t min, Int128 end) {
  if (end <= min) return min;
  // With `bits` at 2^31, [-1, 2) gives -1 + (3 * 2^31 >> 32) = 0. The 128-bit `end` leaves room
  // for the product and for one past the largest maximum.
  return static_cast<int64_t>(min + (((end - min) * bits) >> 32));
}

}  // namespace

RNG RNG::FromSeed(int32_t seed) {
  auto mixer = static_cast<uint64_t>(seed);
  const uint64_t state = SplitMix64(mixer);
  // The increment must be odd for the state to run through all 2^64 values.
  return {state, SplitMix64(mixer) | 1};
}

uint32_t RNG::NextBits() {
  const uint64_t old = State;
  State = old * 6364136223846793005 + Increment;
  return std::rotr(static_cast<uint32_t>(((old >> 18) ^ old) >> 27), static_cast<int>(old >> 59));
}

FP RNG::Next() { return Next(FP(0), FP(1)); }

int32_t RNG::Next(int32_t min, int32_t max) { return static_cast<int32_t>(Scale(NextBits(), min, max)); }

FP RNG::Next(FP min, FP max) { return FP::FromRaw(Scale(NextBits(), min.Raw, max.Raw)); }

int32_t RNG::NextInclusive(int32_t min, int32_t max) {
  return static_cast<int32_t>(Scale(NextBits(), min, Int128{max} + 1));
}

FP RNG::NextInclusive(FP min, FP max) { return FP::FromRaw(Scale(NextBits(), min.Raw, Int128{max.Raw} + 1)); }

}  // namespace tandemere::lockstep
