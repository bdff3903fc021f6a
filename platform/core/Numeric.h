#pragma once

#include <cmath>
#include <concepts>
#include <limits>

namespace tandemere::core {

/// The one way from a float to an integer: towards zero, NaN gives 0 and values out of range saturate.
template <std::integral Int = int>
constexpr Int ToInt(double value) {
  using Limits = std::numeric_limits<Int>;
  if (value != value) return 0;
  if (value <= static_cast<double>(Limits::min())) return Limits::min();
  if (value >= static_cast<double>(Limits::max())) return Limits::max();
  return static_cast<Int>(value);
}

inline int FloorToInt(double value) { return ToInt(std::floor(value)); }
inline int CeilToInt(double value) { return ToInt(std::ceil(value)); }
/// Halves round away from zero.
inline int RoundToInt(double value) { return ToInt(std::round(value)); }

}  // namespace tandemere::core
