#pragma once

#include <algorithm>

#include "platform/lockstep/ecs/Frame.h"
#include "platform/runner/Conversions.h"

namespace tandemere::client {

/// The simulation's seconds from a tick to a frame; 0 for a tick that is still to come.
inline float SecondsSince(int tick, const lockstep::Frame& frame) {
  return runner::ToFloat(frame.DeltaTime * std::max(frame.Number - tick, 0));
}

}  // namespace tandemere::client
