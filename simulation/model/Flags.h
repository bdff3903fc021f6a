#pragma once

#include <type_traits>

namespace tandemere::sim {

/// Specialised to true for the enumerations whose values are bits.
template <class E>
inline constexpr bool kIsFlags = false;

template <class E>
concept FlagsEnum = kIsFlags<E>;

template <FlagsEnum E>
constexpr E operator|(E a, E b) {
  using Bits = std::underlying_type_t<E>;
  return static_cast<E>(static_cast<Bits>(a) | static_cast<Bits>(b));
}

template <FlagsEnum E>
constexpr E& operator|=(E& value, E flag) {
  return value = value | flag;
}

template <FlagsEnum E>
[[nodiscard]] constexpr E SetFlag(E value, E flag) {
  return value | flag;
}

template <FlagsEnum E>
[[nodiscard]] constexpr E ClearFlag(E value, E flag) {
  using Bits = std::underlying_type_t<E>;
  return static_cast<E>(static_cast<Bits>(value) & ~static_cast<Bits>(flag));
}

/// Whether every bit of `flag` is set, so an empty `flag` always is.
template <FlagsEnum E>
constexpr bool IsFlagSet(E value, E flag) {
  return ClearFlag(flag, value) == E{};
}

}  // namespace tandemere::sim
