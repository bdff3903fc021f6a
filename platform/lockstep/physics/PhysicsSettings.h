#pragma once

#include "platform/lockstep/assets/AssetObject.h"
#include "platform/lockstep/ecs/Record.h"
#include "platform/lockstep/math/FPVector3.h"

namespace tandemere::lockstep {

/// A module of the simulation configuration. Without it, these defaults apply.
class PhysicsSettings final : public AssetObject {
 public:
  FPVector3 Gravity{0, -10, 0};
  TD_RECORD(PhysicsSettings, Gravity)
};

}  // namespace tandemere::lockstep
