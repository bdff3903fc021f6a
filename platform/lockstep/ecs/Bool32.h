#pragma once

#include <cstdint>

namespace tandemere::lockstep {

/// A boolean of four bytes, so that records have the same layout everywhere. True is stored as 1.
struct Bool32 {
  int32_t Value = 0;

  constexpr Bool32() = default;
  constexpr Bool32(bool value) : Value(value) {}
  constexpr operator bool() const { return Value != 0; }
};

}  // namespace tandemere::lockstep
