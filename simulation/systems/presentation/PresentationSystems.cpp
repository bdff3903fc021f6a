/*
 * Turns the life of controlled entities into events for the client and keeps the motion data it
 * draws from up to date. The spawn handler gives an entity its `PresentationID`, and the despawn
 * handler reads it back, so the client can match the two events.
 */
#include "simulation/systems/presentation/PresentationSystems.h"

#include "simulation/model/PresentationState.h"
#include "simulation/model/components/CharacterComponents.h"
#include "simulation/model/helpers/PlayerControllerExtensions.h"
#include "simulation/model/helpers/PresentationExtensions.h"

namespace tandemere::sim {

void PresentationStateSystem::OnPlayerControlledEntitySpawned(Frame& frame, EntityRef entity,
                                                              PlayerControllerRef player_controller_ref) {
  // Before asking for the viewer: the frame must come out the same on a device that has none.
  frame.Set(entity, PresentationID(entity.Index));
  const auto viewer = PlayerControllerExtensions::TryGetLocalPlayerController(frame);
  // Without a local viewer there is nobody to work out the state for, so no event is raised.
  if (!viewer) return;
  frame.Events.PresentationStateCreated(
      entity.Index, frame.Get<PresentationFrame>(entity).Value,
      PresentationExtensions::GetPresentationState(frame, player_controller_ref.Value, viewer->Entity));
}

void PresentationStateSystem::OnPlayerControllerUpdated(Frame& frame, EntityRef player_controller_entity,
                                                        PlayerController, PlayerJoinMode player_join_mode) {
  if (player_join_mode == PlayerJoinMode::Spectator) return;
  PresentationExtensions::RaisePresentationStateUpdated(frame, player_controller_entity);
}

void PresentationStateSystem::OnPlayerControlledEntityDespawned(Frame& frame, EntityRef entity, PlayerControllerRef) {
  // The entity must still have its components when this signal arrives.
  frame.Events.PresentationStateDestroyed(frame.Get<PresentationID>(entity).Value);
}

void UpdatePresentationFrameSystem::Update(Frame& frame, EntityRef, _CharacterPhysicsDataRef& tuning,
                                           CharacterPhysicsInput& steering, PhysicsBody3D& body,
                                           PresentationFrame& presentation, Transform3D& transform) {
  // `Joystick` is the velocity asked for and `Velocity` the one physics arrived at, so the two
  // differ when a character is blocked. A direction of {0, 1} at a speed of 5 becomes {0, 0, 5}.
  presentation.Value = {.Joystick = FPVector3::FromXZ(steering.JoystickDirection) * frame.Asset(tuning).MovementSpeed,
                        .Velocity = body.Velocity,
                        .Transform = transform};
}

}  // namespace tandemere::sim
