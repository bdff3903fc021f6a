#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "platform/lockstep/ecs/EntityRef.h"
#include "platform/lockstep/ecs/FrameHeap.h"
#include "platform/lockstep/ecs/PlayerRef.h"

/// Lists the fields of a record in layout order. Its serializer, equality, hash, printer and loader derive from the
/// list (see FrameSerializer.h, Hash.h,
/// FramePrinter.h and AssetLoader.h); each costs nothing to compile until it is used.
#define TD_RECORD(Type, ...)                                   \
  using ListedType = Type;                                     \
  static constexpr std::string_view kTypeName = #Type;         \
  static constexpr std::string_view kFieldList = #__VA_ARGS__; \
  template <class Visitor>                                     \
  decltype(auto) VisitFields(Visitor&& visitor) {              \
    return visitor(__VA_ARGS__);                               \
  }                                                            \
  template <class Visitor>                                     \
  decltype(auto) VisitFields(Visitor&& visitor) const {        \
    return visitor(__VA_ARGS__);                               \
  }

/// Narrows the fields that content may set; without it every listed field is authored.
#define TD_AUTHORED(...)                                          \
  static constexpr std::string_view kAuthoredList = #__VA_ARGS__; \
  template <class Visitor>                                        \
  void VisitAuthored(Visitor&& visitor) {                         \
    visitor(__VA_ARGS__);                                         \
  }

namespace tandemere::lockstep {

template <class T>
concept Record = requires {
  T::kFieldList;
};

/// The names in a comma-separated list of `N` fields.
template <size_t N>
constexpr std::array<std::string_view, N> SplitFieldList(std::string_view list) {
  std::array<std::string_view, N> names;
  for (std::string_view& name : names) {
    list.remove_prefix(list.find_first_not_of(", "));
    name = list.substr(0, list.find(','));
    list.remove_prefix(name.size());
  }
  return names;
}

/// Base of the components without fields, which occupy four bytes.
struct alignas(4) Tag {};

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
