#pragma once

#include "platform/lockstep/ecs/Bool32.h"
#include "platform/lockstep/ecs/Record.h"
#include "platform/lockstep/math/FPVector3.h"

namespace tandemere::lockstep {

/// Remembers where an entity has been told to go. There are no navigation meshes, so nothing takes it there.
struct NavMeshPathfinder {
  FPVector3 Target;
  Bool32 HasTarget;
  TD_RECORD(NavMeshPathfinder, Target, HasTarget)

  void SetTarget(const FPVector3& target) { *this = {target, true}; }
};

}  // namespace tandemere::lockstep
