/*
 * Switches to an area's camera by priority: the local player's entry into the trigger raises it,
 * the exit lowers it. OnStart records the authored position, from which SetCameraDistanceShift
 * measures, so a shift has to come after it.
 */
#include "client/Avatars/Cameras/InteractableCameraChange.h"

#include "client/Space/PlayerInstances/PlayerInstance.h"
#include "platform/engine/camera/VirtualCamera.h"
#include "platform/engine/physics/Collider.h"

namespace tandemere::client {
namespace {

// Just above the rig's default camera, and below its panner.
constexpr int kInsidePriority = 11;
constexpr int kOutsidePriority = 8;
constexpr float kAttenuation = 0.8f;

}  // namespace

void InteractableCameraChange::Describe(Fields<InteractableCameraChange>& fields) {
  fields.Required("thisAreaCamera", &InteractableCameraChange::this_area_camera_);
}

void InteractableCameraChange::SetCameraDistanceShift(float shift) {
  SceneObject& camera = this_area_camera_->Object();
  // Measured from the authored position, so repeated calls replace each other instead of adding
  // up. A shift of 5 moves the camera back by 5 * 0.8 = 4.
  camera.SetPosition(initial_position_ - camera.Forward() * shift * kAttenuation);
}

void InteractableCameraChange::OnCreate() {
  auto& trigger = Object().Require<Collider>();
  subscriptions_ += trigger.TriggerEntered.Subscribe(this, &InteractableCameraChange::HandleEntered);
  subscriptions_ += trigger.TriggerExited.Subscribe(this, &InteractableCameraChange::HandleExited);
}

void InteractableCameraChange::OnStart() { initial_position_ = this_area_camera_->Object().Position(); }

void InteractableCameraChange::HandleEntered(Collider& other) {
  // Other players pass through the same trigger and mustn't move this user's view.
  if (!IsLocalPlayer(other.Object())) return;
  this_area_camera_->Priority = kInsidePriority;
  this_area_camera_->LookAt = &other.Object();
}

void InteractableCameraChange::HandleExited(Collider& other) {
  if (IsLocalPlayer(other.Object())) this_area_camera_->Priority = kOutsidePriority;
}

}  // namespace tandemere::client
