#include "platform/lockstep/math/IntegerMath.h"

#include <algorithm>

namespace tandemere::lockstep {
namespace {

constexpr int64_t kFineOne = int64_t{1} << kFineBits;
constexpr int64_t kFinePi = 3373259426;
constexpr int64_t kFineDegreesPerRadian = 61520874802;
/// 2^64 / (2 pi).
constexpr int64_t kTurnsPerRadian = 2935890503282001226;
constexpr uint32_t kQuarterTurn = uint32_t{1} << 30;

constexpr int64_t FineProduct(int64_t a, int64_t b) { return (a * b) >> kFineBits; }

/// For each value k of a number's top byte, from 64 on, the square root of k * 2^56 rounded up: the knots of a line
/// that follows the root to within 2^14 over numbers of 63 and 64 bits.
constexpr auto kRootKnots = [] {
  std::array<uint64_t, 193> knots{};
  for (uint64_t top = 64; top <= 256; ++top) {
    const Int128 square = Int128{static_cast<int64_t>(top)} << 56;
    uint64_t low = uint64_t{1} << 30, high = uint64_t{1} << 33;
    while (low < high) {
      const uint64_t middle = low + (high - low) / 2;
      if (Int128{static_cast<int64_t>(middle)} * static_cast<int64_t>(middle) >= square) {
        high = middle;
      } else {
        low = middle + 1;
      }
    }
    knots[top - 64] = low;
  }
  return knots;
}();

/// The sine of an angle in [0, pi / 2], by its series up to the 13th power.
int64_t SinOfAcute(int64_t radians) {
  const int64_t square = FineProduct(radians, radians);
  int64_t sum = kFineOne;
  for (int64_t power = 13; power > 1; power -= 2) sum = kFineOne - FineProduct(square, sum) / (power * (power - 1));
  return FineProduct(radians, sum);
}

/// The arc tangent of a ratio in [-tan(pi / 8), tan(pi / 8)], by its series up to the 19th power.
int64_t AtanOfSmall(int64_t ratio) {
  const int64_t square = FineProduct(ratio, ratio);
  int64_t sum = 0;
  for (int64_t power = 19; power > 0; power -= 2) sum = kFineOne / power - FineProduct(square, sum);
  return FineProduct(ratio, sum);
}

/// The angle of (`x`, `y`) for 0 <= `y` <= `x`.
int64_t AtanOfOctant(int64_t y, int64_t x) {
  if (y * 5 <= x * 2) return AtanOfSmall(y * kFineOne / x);
  return kFinePi / 4 + AtanOfSmall((y - x) * kFineOne / (y + x));
}

}  // namespace

uint64_t IntegerSqrt(uint64_t value) {
  if (value == 0) return 0;
  const int half_shift = std::countl_zero(value) / 2;
  const uint64_t scaled = value << (2 * half_shift);
  // Between the knots the line lies below the root, and the 24 bits that it ignores cost at most 2^8 more, so the
  // margin puts the estimate above the root by less than 2^16. One of Heron's steps then leaves at most 1 too many,
  // and stays above the root.
  const size_t knot = (scaled >> 56) - 64;
  const uint64_t between = (scaled >> 40) & 0xFFFF;
  const uint64_t below = kRootKnots[knot] + ((kRootKnots[knot + 1] - kRootKnots[knot]) * between >> 16);
  uint64_t root = below + (uint64_t{1} << 15);
  root = (root + scaled / root) / 2;
  root = std::min<uint64_t>(root, UINT32_MAX) >> half_shift;
  while (root * root > value) --root;
  return root;
}

Turn Turn::FromRadians(FP radians) {
  return {static_cast<uint32_t>(RoundedShift(Int128{radians.Raw} * kTurnsPerRadian, 32 + FP::kFractionBits))};
}

Turn Turn::FromHalfOfDegrees(FP degrees) {
  return {static_cast<uint32_t>(degrees.Raw % FP(720).Raw * FP::kRawOne / 720)};
}

int64_t Turn::FineSin() const {
  const uint32_t quadrant = Value / kQuarterTurn;
  const uint32_t within = Value % kQuarterTurn;
  const int64_t acute = quadrant % 2 == 0 ? within : kQuarterTurn - within;
  const int64_t sine = SinOfAcute(FineProduct(acute, kFinePi / 2));
  return quadrant < 2 ? sine : -sine;
}

int64_t Turn::FineCos() const { return Turn{Value + kQuarterTurn}.FineSin(); }

int64_t FineAtan2(int64_t y, int64_t x) {
  if (x == 0 && y == 0) return 0;
  const auto [scaled_y, scaled_x] = ScaleTo30Bits<2>({y, x});
  const auto rise = static_cast<int64_t>(UnsignedAbs(scaled_y));
  const auto run = static_cast<int64_t>(UnsignedAbs(scaled_x));
  const int64_t acute = rise <= run ? AtanOfOctant(rise, run) : kFinePi / 2 - AtanOfOctant(run, rise);
  const int64_t upper = x < 0 ? kFinePi - acute : acute;
  return y < 0 ? -upper : upper;
}

FP Atan2Degrees(int64_t y, int64_t x) {
  const Int128 degrees = Int128{FineAtan2(y, x)} * kFineDegreesPerRadian;
  return FP::FromRaw(RoundedShift(degrees, 2 * kFineBits - FP::kFractionBits));
}

}  // namespace tandemere::lockstep
