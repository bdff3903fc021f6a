#pragma once

#include <type_traits>

#include "simulation/model/Framework.h"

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

/// The ways in which a character can be held still.
enum class CharacterFlags : int32_t { MovementDisabled = 1, RotationDisabled = 2, Kinematic = 4 };
TD_ENUM_NAMES(CharacterFlags, MovementDisabled, RotationDisabled, Kinematic)
template <>
inline constexpr bool kIsFlags<CharacterFlags> = true;

}  // namespace tandemere::sim
