#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "platform/lockstep/math/FP.h"

// The integer routines under the fixed-point types. They keep more bits than an FP has, so that a result built from
// several of them is rounded only once.
namespace tandemere::lockstep {

constexpr uint64_t UnsignedAbs(int64_t value) {
  return value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
}

/// `value` / 2^`bits`, rounded to the nearest integer.
constexpr int64_t RoundedShift(Int128 value, int bits) {
  return static_cast<int64_t>((value + (Int128{1} << (bits - 1))) >> bits);
}

/// The largest integer whose square does not exceed `value`.
uint64_t IntegerSqrt(uint64_t value);

/// Scales a vector by a power of two so that its largest component has 30 bits; zero stays zero.
template <size_t N>
constexpr std::array<int64_t, N> ScaleTo30Bits(std::array<int64_t, N> components) {
  uint64_t all = 0;
  for (const int64_t component : components) all |= UnsignedAbs(component);
  const int excess = static_cast<int>(std::bit_width(all)) - 30;
  for (int64_t& component : components) component = excess > 0 ? component >> excess : component << -excess;
  return components;
}

/// The length of a vector of up to four integers, rounded down; good to 30 bits when it is longer than that.
template <size_t N>
int64_t IntegerLength(const std::array<int64_t, N>& components) {
  uint64_t all = 0;
  for (const int64_t component : components) all |= UnsignedAbs(component);
  const int excess = static_cast<int>(std::bit_width(all >> 31));
  uint64_t sum = 0;
  for (const int64_t component : components) {
    const uint64_t scaled = UnsignedAbs(component) >> excess;
    sum += scaled * scaled;
  }
  return static_cast<int64_t>(IntegerSqrt(sum) << excess);
}

/// The direction of a vector of up to four integers, of any scale, as a unit vector; zero stays zero.
template <size_t N>
std::array<FP, N> UnitVector(const std::array<int64_t, N>& components) {
  const std::array<int64_t, N> scaled = ScaleTo30Bits(components);
  uint64_t sum = 0;
  int nonzero = 0;
  size_t axis = 0;
  for (size_t i = 0; i < N; ++i) {
    sum += static_cast<uint64_t>(scaled[i] * scaled[i]);
    if (scaled[i] != 0) {
      ++nonzero;
      axis = i;
    }
  }
  std::array<FP, N> unit;
  if (sum == 0) return unit;
  // Along an axis the reciprocal's remainder is far below the rounding, so the one component comes out exactly one,
  // as gravity and the normals of level ground do.
  if (nonzero == 1) {
    unit[axis] = FP(scaled[axis] < 0 ? -1 : 1);
    return unit;
  }
  const auto reciprocal = static_cast<int64_t>((uint64_t{1} << 62) / IntegerSqrt(sum));
  for (size_t i = 0; i < N; ++i) unit[i].Raw = RoundedShift(scaled[i] * reciprocal, 62 - FP::kFractionBits);
  return unit;
}

/// Sines and cosines have this many fractional bits until they are rounded to an FP.
inline constexpr int kFineBits = 30;

/// An angle that wraps by itself: a whole turn is 2^32.
struct Turn {
  uint32_t Value = 0;

  static Turn FromRadians(FP radians);
  /// Half of an angle. Halving a `Turn` would be too late, since the whole turns are gone by then.
  static Turn FromHalfOfDegrees(FP degrees);

  /// With `kFineBits` fractional bits.
  int64_t FineSin() const;
  int64_t FineCos() const;
};

/// The angle from the x axis to (`x`, `y`) in radians with `kFineBits` fractional bits, in (-pi, pi]; 0 for (0, 0).
int64_t FineAtan2(int64_t y, int64_t x);

/// The same angle in degrees.
FP Atan2Degrees(int64_t y, int64_t x);

}  // namespace tandemere::lockstep
