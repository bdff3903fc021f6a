#pragma once

#include "platform/lockstep/math/FPVector3.h"
#include "simulation/model/Framework.h"
#include "simulation/model/System.h"
#include "simulation/model/assets/ActionState.h"
#include "simulation/model/components/LifetimeComponents.h"
#include "simulation/model/components/PlayerComponents.h"

namespace tandemere::lockstep {
class Schema;
}

namespace tandemere::sim {

/// Plays each character's action state: fires its timed effects, and at its end loops it or moves on to its successor.
class ActionPerformerSystem final : public EntitySystem<Without<Destroy>, ActionPerformer, PlayerInfo> {
  void Update(Frame& frame, EntityRef, ActionPerformer& performer, PlayerInfo& info) override;
};

/// Adds the classes of action states and of their atomic actions, which docs/characters.md lists.
void RegisterActionAssets(lockstep::Schema& schema);

/// Gives `impulse`, at its centre of mass, to each dynamic body of the layer "Dynamic Objects" that the sphere touches.
void PushDynamicObjects(Frame& frame, const FPVector3& centre, FP radius, const FPVector3& impulse);

}  // namespace tandemere::sim
