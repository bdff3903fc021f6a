#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/lockstep/ecs/FixedString.h"
#include "simulation/model/Framework.h"

namespace tandemere::sim {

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
