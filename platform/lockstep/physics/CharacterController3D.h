#pragma once

#include "platform/lockstep/ecs/Record.h"

namespace tandemere::lockstep {

/// Marks a character that a game moves by its own means instead of with a body. Physics does nothing with it.
struct CharacterController3D : Tag {
  TD_RECORD(CharacterController3D)
};

}  // namespace tandemere::lockstep
