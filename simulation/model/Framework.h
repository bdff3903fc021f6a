#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/Enum.h"
#include "platform/lockstep/ecs/EntityRef.h"
#include "platform/lockstep/ecs/FixedString.h"
#include "platform/lockstep/ecs/PlayerRef.h"
#include "platform/lockstep/ecs/Record.h"
#include "platform/lockstep/math/FP.h"

namespace tandemere::sim {

// The simulation is written in the framework's vocabulary throughout.
using namespace lockstep;

// These derive from the framework's classes of the same names, and hide them even before they are defined, also in
// files that never use them.
// NOLINTBEGIN(bugprone-forward-declaration-namespace)
class Frame;
class RuntimeConfig;
class RuntimePlayer;
class System;
// NOLINTEND(bugprone-forward-declaration-namespace)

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

/// A text of at most `kUnits` UTF-16 code units, kept inline.
template <int kUnits, int32_t kSeed>
struct alignas(4) BoundedString {
  static constexpr int MaxLength = kUnits;
  static constexpr int SIZE = 2 * kUnits + 4;
  static constexpr int ALIGNMENT = 4;
  static constexpr int32_t kHashSeed = kSeed;

  FixedString<2 * kUnits + 2> Value;
  TD_RECORD(BoundedString, Value)

  constexpr BoundedString() = default;
  /// An absent text gives the empty one. Throws `ArgumentError` for a text that doesn't fit.
  explicit BoundedString(std::optional<std::string_view> text) : Value(text.value_or("")) {}

  static bool Fits(std::string_view text) { return decltype(Value)::Fits(text); }
  std::string ToString() const { return Value.ToString(); }
  bool operator==(const BoundedString&) const = default;
};

using String16 = BoundedString<16, 397>;
using String32 = BoundedString<32, 409>;
using String36 = BoundedString<36, 419>;
using String64 = BoundedString<64, 431>;
using String128 = BoundedString<128, 389>;
using String256 = BoundedString<256, 401>;
using String512 = BoundedString<512, 421>;

}  // namespace tandemere::sim
