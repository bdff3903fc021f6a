#pragma once

#include <concepts>
#include <cstdint>

namespace tandemere::lockstep {

/// A boolean of four bytes, so that records have the same layout everywhere. True is stored as 1.
struct Bool32 {
  int32_t Value = 0;

  constexpr Bool32() = default;
  constexpr Bool32(bool value) : Value(value) {}
  constexpr operator bool() const { return Value != 0; }
  /// Two of them compare their stored words; against a `bool` it is the truth that counts.
  template <std::same_as<Bool32> Other>
  constexpr bool operator==(const Other& other) const {
    return Value == other.Value;
  }
};

}  // namespace tandemere::lockstep
