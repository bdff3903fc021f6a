#pragma once

#include "simulation/model/System.h"
#include "simulation/model/components/ActionComponents.h"
#include "simulation/model/components/LifetimeComponents.h"
#include "simulation/model/components/PlayerComponents.h"

namespace tandemere::sim {

/// Plays each character's action state: fires its timed effects, and at its end loops it or moves on to its successor.
class ActionPerformerSystem final : public EntitySystem<Without<Destroy>, ActionPerformer, PlayerInfo> {
  void Update(Frame& frame, EntityRef, ActionPerformer& performer, PlayerInfo& info) override;
};

}  // namespace tandemere::sim
