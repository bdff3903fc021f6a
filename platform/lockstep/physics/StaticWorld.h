#pragma once

#include "platform/lockstep/physics/geometry/Scenery.h"

namespace tandemere::lockstep {

class Frame;

/// The side of physics that follows from a session's map and configuration alone, and so is no part of its frames.
struct StaticWorld {
  /// Built on first use and kept in the simulation's scratch space.
  static const StaticWorld& Of(const Frame& frame);

  FPVector3 Gravity;
  Scenery Colliders;
};

}  // namespace tandemere::lockstep
