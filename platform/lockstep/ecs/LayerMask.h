#pragma once

#include <cstdint>

namespace tandemere::lockstep {

inline constexpr int kMaxLayers = 32;

/// A set of the layers that `SimulationConfig` names, one bit for each.
struct LayerMask {
  uint32_t Bits = 0;

  static constexpr LayerMask All() { return {UINT32_MAX}; }
  static constexpr LayerMask Of(int layer) { return {layer >= 0 && layer < kMaxLayers ? 1U << layer : 0}; }
  constexpr bool Contains(int layer) const { return (Bits & Of(layer).Bits) != 0; }
  constexpr LayerMask operator|(LayerMask other) const { return {Bits | other.Bits}; }
  constexpr bool operator==(const LayerMask&) const = default;
};

}  // namespace tandemere::lockstep
