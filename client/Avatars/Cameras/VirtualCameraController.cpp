/*
 * Steers the rig's default camera from simulation events. The handlers note which entity to focus,
 * and the late hook makes it the follow target once it has a view, then either refreshes the
 * follow distance or smooths a free pan and zoom. The distance comes from the positions of the
 * player-controlled entities' views, gathered from the predicted frame into a list that is kept
 * between calls. When the local entity despawns, the camera goes back to its initial target.
 */
#include "client/Avatars/Cameras/VirtualCameraController.h"

#include "client/Avatars/Cameras/CameraRig.h"
#include "client/Play/Input/GestureToPan.h"
#include "client/Session/SimRunnerExtensions.h"
#include "platform/runner/Dispatchers.h"
#include "platform/runner/EntityViewUpdater.h"
#include "simulation/model/Frame.h"
#include "simulation/model/events/ControllerEvents.h"

namespace tandemere::client {

void VirtualCameraController::Describe(Fields<VirtualCameraController>& fields) {
  using Self = VirtualCameraController;
  fields.Inherit<FollowCameraController>();
  fields.Required("initialFollowTarget", &Self::initial_follow_target_);
  fields.Required("cameraPannerTransform", &Self::panner_);
  fields.Required("cameraPivotTransform", &Self::pivot_);
  fields.Required("cameraZoomerTransform", &Self::zoomer_);
  fields.Injected(&Self::camera_rig_);
  fields.Injected(&Self::gesture_to_pan_);
  fields.Injected(&Self::entity_view_updater_);
  fields.Injected(&Self::events_);
}

void VirtualCameraController::OnCreate() {
  const CameraRig& rig = *camera_rig_;
  // Comes before the subscriptions, since their handlers work through the camera state that the
  // base class keeps.
  TakeOver({rig.PrimaryCamera, rig.VirtualCamBrain, rig.VirtualCamera, rig.VirtualCameraPanner}, *gesture_to_pan_);
  SubscribeToSimulation();
}

void VirtualCameraController::SubscribeToSimulation() {
  subscriptions_ += events_->Subscribe<sim::EventLocalPlayerControlledEntitySpawned>(
      [this](const auto& event) { entity_to_focus_ = event.Entity; });
  subscriptions_ += events_->Subscribe<sim::EventLocalPlayerControllerUpdated>([this](const auto& event) {
    const auto entity = event.PlayerController.TryGetControlledEntity(*event.Game->Frames().Verified);
    // A controller that controls nothing leaves the pending focus alone, so that an earlier spawn
    // still waiting for its view isn't forgotten.
    if (entity) entity_to_focus_ = entity;
  });
  subscriptions_ += events_->Subscribe<sim::EventLocalPlayerControlledEntityDespawned>(
      [this](const auto&) { HandleLocalEntityDespawned(); });

  const auto reframe = [this](const lockstep::EventBase& event) { UpdateCameraDistance(event.Game); };
  subscriptions_ += events_->Subscribe<sim::EventPlayerControlledEntitySpawned>(reframe);
  subscriptions_ += events_->Subscribe<sim::EventPlayerControlledEntityDespawned>(reframe);
}

void VirtualCameraController::OnLate() {
  // The request is dropped only once it succeeds. An entity without a view stays pending and is
  // tried again at the next late call, unless an event replaces or clears it first.
  if (entity_to_focus_ && FocusLocalPlayerControlledEntity(*entity_to_focus_)) entity_to_focus_.reset();
  if (IsFollowing()) {
    UpdateCameraDistance(_SimRunnerExtensions::TryGetSimGame());
  } else {
    SmoothPanAndZoom();
  }
}

// Resting on the initial target doesn't count as following, so the late hook then takes the
// smoothing branch even if no gesture has freed the camera.
bool VirtualCameraController::IsFollowing() const {
  return !IsMovingFreely() && rig_.Default->Follow.Get() != initial_follow_target_.Get();
}

void VirtualCameraController::HandleZoomBegin() {
  FollowCameraController::HandleZoomBegin();
  ResetZoom();
}

void VirtualCameraController::HandleLocalEntityDespawned() {
  // Cleared as well, or the late hook could still turn to an entity that has just despawned.
  entity_to_focus_.reset();
  ResetZoom();
  ResetCamPivotTransform();
  FocusInitialTarget();
}

bool VirtualCameraController::FocusLocalPlayerControlledEntity(lockstep::EntityRef entity) {
  const runner::EntityView* view = entity_view_updater_->GetView(entity);
  if (!view) return false;
  rig_.Default->Follow = &view->Object();
  UpdateCameraDistance(view->Game());
  return true;
}

void VirtualCameraController::ResetPlayerControlledEntityPositions(const sim::Frame& frame) {
  positions_.clear();
  for (const auto [entity, controller] : frame.Filter<sim::PlayerControllerRef>()) {
    const runner::EntityView* view = entity_view_updater_->GetView(entity);
    // An entity without a view is skipped, so the list can be shorter than the number of
    // controllers, or empty.
    if (view) positions_.push_back(view->Object().Position());
  }
}

void VirtualCameraController::UpdateCameraDistance(const lockstep::SimGame* game) {
  const sim::Frame* predicted = _SimRunnerExtensions::TryGetPredictedFrame(game);
  if (predicted) ResetPlayerControlledEntityPositions(*predicted);
  FollowAt(GetCameraDistance(positions_));
}

}  // namespace tandemere::client
