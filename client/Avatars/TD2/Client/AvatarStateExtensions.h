#pragma once

#include "simulation/model/AvatarState.h"

namespace tandemere::client {

struct TuvletAvatarState;

namespace AvatarStateExtensions {

/// The colours of the head, nose, mouth and hat are not carried over: they become white.
sim::AvatarState ToAvatarState(const TuvletAvatarState& state);

}  // namespace AvatarStateExtensions
}  // namespace tandemere::client
