#pragma once

#include "simulation/model/Framework.h"

namespace tandemere::sim {

/// What a character's movement machine publishes under "State", for whatever animates it.
enum class CharacterMovementState : int32_t { Idle, Moving, Falling, Jumping };
TD_ENUM_NAMES(CharacterMovementState, Idle, Moving, Falling, Jumping)

}  // namespace tandemere::sim
