#pragma once

#include "simulation/model/Flags.h"
#include "simulation/model/Framework.h"

namespace tandemere::sim {

/// The ways in which a character can be held still.
enum class CharacterFlags : int32_t { MovementDisabled = 1, RotationDisabled = 2, Kinematic = 4 };
TD_ENUM_NAMES(CharacterFlags, MovementDisabled, RotationDisabled, Kinematic)
template <>
inline constexpr bool kIsFlags<CharacterFlags> = true;

}  // namespace tandemere::sim
