#pragma once

#include <cstdint>
#include <string_view>

namespace tandemere::engine {

/// A set of the 32 layers that scene objects lie on. Authored as a layer's name, a list of names, or "Everything";
/// a name after "!" is taken out again.
struct LayerMask {
  uint32_t Bits = 0;

  static constexpr LayerMask Everything() { return {~0u}; }
  static constexpr LayerMask Of(int layer) { return {1u << (layer & 31)}; }

  constexpr bool Contains(int layer) const { return (Bits & Of(layer).Bits) != 0; }
  constexpr LayerMask operator|(LayerMask other) const { return {Bits | other.Bits}; }
  constexpr LayerMask operator&(LayerMask other) const { return {Bits & other.Bits}; }
  constexpr LayerMask operator~() const { return {~Bits}; }
  bool operator==(const LayerMask&) const = default;
};

/// The number of a layer that the content's project.json names. Throws ArgumentError for any other name.
int LayerNamed(std::string_view name);

}  // namespace tandemere::engine
