#pragma once

#include "platform/lockstep/physics/PhysicsBody3D.h"
#include "simulation/model/PresentationState.h"
#include "simulation/model/System.h"
#include "simulation/model/components/CharacterComponents.h"

namespace tandemere::sim {

/// Tells this device's client whom to show, and how, as controlled entities come, change and go.
class PresentationStateSystem final : public System,
                                      public ISignalOnPlayerControlledEntitySpawned,
                                      public ISignalOnPlayerControllerUpdated,
                                      public ISignalOnPlayerControlledEntityDespawned {
  void OnPlayerControlledEntitySpawned(Frame& frame, EntityRef entity,
                                       PlayerControllerRef player_controller_ref) override;
  void OnPlayerControllerUpdated(Frame& frame, EntityRef player_controller_entity, PlayerController player_controller,
                                 PlayerJoinMode player_join_mode) override;
  void OnPlayerControlledEntityDespawned(Frame& frame, EntityRef entity,
                                         PlayerControllerRef player_controller_ref) override;
};

/// Records each controlled entity's motion in its `PresentationFrame`, where the client reads it.
class UpdatePresentationFrameSystem final : public EntitySystem<_CharacterPhysicsDataRef, CharacterPhysicsInput,
                                                                PhysicsBody3D, PresentationFrame, Transform3D> {
  void Update(Frame& frame, EntityRef entity, _CharacterPhysicsDataRef& tuning, CharacterPhysicsInput& steering,
              PhysicsBody3D& body, PresentationFrame& presentation, Transform3D& transform) override;
};

}  // namespace tandemere::sim
