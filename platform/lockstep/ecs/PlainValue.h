#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "platform/lockstep/ecs/EntityRef.h"
#include "platform/lockstep/ecs/FrameHeap.h"
#include "platform/lockstep/ecs/PlayerRef.h"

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

struct AssetGuid;
struct Button;
struct ColorRGBA;
struct FP;
struct FPBounds3;
struct FPQuaternion;
struct FPVector2;
struct FPVector3;
struct RNG;
template <class T>
struct AssetRef;

template <class T, class... Candidates>
concept OneOf = (std::is_same_v<T, Candidates> || ...);

/// Whether `T` is an instance of a template whose parameters are all types.
template <class T, template <class...> class Template>
inline constexpr bool kIsInstanceOf = false;
template <class... Arguments, template <class...> class Template>
inline constexpr bool kIsInstanceOf<Template<Arguments...>, Template> = true;

template <class T>
inline constexpr bool kIsFixedArray = false;
template <class T, size_t N>
inline constexpr bool kIsFixedArray<std::array<T, N>> = true;

/// The framework's values that are nothing but integers without padding, so that their bytes are their wire form.
template <class T>
concept PlainValue =
    kIsInstanceOf<T, AssetRef> || OneOf<T, AssetGuid, Bool32, Button, ColorRGBA, EntityRef, FP, FPBounds3, FPQuaternion,
                                        FPVector2, FPVector3, LayerMask, PlayerRef, PlayerSet, RNG>;

}  // namespace tandemere::lockstep
