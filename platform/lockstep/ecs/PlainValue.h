#pragma once

#include <array>
#include <cstddef>
#include <type_traits>

#include "platform/lockstep/ecs/Bool32.h"
#include "platform/lockstep/ecs/EntityRef.h"
#include "platform/lockstep/ecs/FrameHeap.h"
#include "platform/lockstep/ecs/LayerMask.h"
#include "platform/lockstep/ecs/PlayerRef.h"

namespace tandemere::lockstep {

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
