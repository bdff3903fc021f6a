#pragma once

#include "platform/lockstep/assets/AssetObject.h"
#include "platform/lockstep/ecs/Record.h"
#include "platform/lockstep/math/FPVector3.h"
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

/// A module of the simulation configuration. Without it, these defaults apply.
class PhysicsSettings final : public AssetObject {
 public:
  FPVector3 Gravity{0, -10, 0};
  TD_RECORD(PhysicsSettings, Gravity)
};

}  // namespace tandemere::lockstep
