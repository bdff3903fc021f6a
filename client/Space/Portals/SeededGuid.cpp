/*
 * Derives a GUID from a 32-bit seed alone. The seed fills a table of 55 numbers, four rounds mix
 * it, and each of the 16 bytes then takes one draw. Changing a constant, the number of rounds or
 * the byte order changes every id, and devices would no longer agree.
 */
#include "client/Space/Portals/SeededGuid.h"

#include <array>
#include <cstdlib>
#include <limits>

namespace tandemere::client {
namespace {

/// Knuth's subtractive generator. Its sequence is fixed, down to the wrapping that the largest seeds cause.
class SubtractiveGenerator {
 public:
  explicit SubtractiveGenerator(int32_t seed) {
    int32_t previous = kSeed - (seed == std::numeric_limits<int32_t>::min() ? kModulus : std::abs(seed));
    int32_t current = 1;
    state_[kLength] = previous;
    for (size_t i = 1; i < kLength; ++i) {
      const size_t slot = kLag * i % kLength;
      state_[slot] = current;
      current = Difference(previous, current);
      previous = state_[slot];
    }
    for (int round = 0; round < 4; ++round) {
      for (size_t i = 1; i <= kLength; ++i) state_[i] = Difference(state_[i], state_[1 + (i + 30) % kLength]);
    }
  }

  int32_t Next() {
    next_ = next_ % kLength + 1;
    lagging_ = lagging_ % kLength + 1;
    const int32_t difference = Difference(state_[next_], state_[lagging_]);
    return state_[next_] = difference == kModulus ? kModulus - 1 : difference;
  }

 private:
  static constexpr int32_t kModulus = std::numeric_limits<int32_t>::max();
  static constexpr int32_t kSeed = 161803398;
  static constexpr size_t kLength = 55;
  static constexpr size_t kLag = 21;

  // Wraps instead of overflowing, which matters because large seeds start the table with a
  // negative number: 161803398 - 2147483647 is -1985680249.
  static int32_t Difference(int32_t a, int32_t b) {
    const auto wrapped = static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
    return wrapped < 0 ? wrapped + kModulus : wrapped;
  }

  /// Counted from 1.
  std::array<int32_t, kLength + 1> state_{};
  size_t next_ = 0;
  size_t lagging_ = kLag;
};

}  // namespace

core::Guid GenerateSeededGUID(int32_t seed) {
  // The text's first three groups are little-endian.
  constexpr std::array<size_t, 16> kPlaces{3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};
  SubtractiveGenerator generator(seed);
  core::Guid guid;
  // The order of kPlaces is the order of the draws: the fifth draw goes to place 5 and the sixth
  // to place 4.
  for (const size_t place : kPlaces) guid.Bytes[place] = static_cast<uint8_t>(generator.Next());
  return guid;
}

}  // namespace tandemere::client
