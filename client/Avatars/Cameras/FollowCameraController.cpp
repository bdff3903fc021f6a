/*
 * Switches a rig between a default camera that follows a target and a panner camera that the
 * user's gestures move. Gesture handlers set flags and targets, and the late hook then either
 * reframes the players or eases the panner and zoomer towards those targets. The switch itself is
 * made through camera priorities, with the brain blending between the two. `TakeOver` must run in
 * the create hook, because `OnStart` and the handlers use the rig it stores. Simulation events
 * mostly queue an entity to focus, which the late hook picks up once that entity has a view.
 */
#include "client/Avatars/Cameras/FollowCameraController.h"

#include "client/Avatars/Cameras/Cameras.h"
#include "client/Avatars/Cameras/Gestures.h"
#include "client/Session/SimRunnerExtensions.h"
#include "platform/engine/render/Camera.h"
#include "platform/runner/EntityViewUpdater.h"
#include "platform/runner/SimCallbacks.h"
#include "simulation/model/Frame.h"
#include "simulation/model/components/ControllerComponents.h"

namespace tandemere::client {

void FollowCameraController::DistanceRange::Describe(Fields<DistanceRange>& fields) {
  fields.Required("min", &DistanceRange::Min);
  fields.Required("max", &DistanceRange::Max);
}

void FollowCameraController::Describe(Fields<FollowCameraController>& fields) {
  using Self = FollowCameraController;
  fields.Authored("fovDefault", &Self::fov_default_);
  fields.Required("playerCameraDistance", &Self::player_camera_distance_);
  fields.Authored("isPanningEnabled", &Self::is_panning_enabled_);
  fields.Authored("panSmoothTime", &Self::pan_smooth_time_);
  fields.Authored("isZoomingEnabled", &Self::is_zooming_enabled_);
  fields.Authored("zoomSmoothTime", &Self::zoom_smooth_time_);
  fields.Authored("zoomInAmplitude", &Self::zoom_in_amplitude_);
  fields.Authored("zoomOutAmplitude", &Self::zoom_out_amplitude_);
  fields.Authored("transitionCamToDefault", &Self::transition_cam_to_default_);
  fields.Authored("transitionDefaultToZoom", &Self::transition_default_to_zoom_);
  fields.Authored("animationCurveDefault", &Self::animation_curve_default_);
  fields.Injected(&Self::gesture_to_zoom_);
}

// Both cameras get the same field of view, so a blend between them does not change the lens. Only
// the gesture starts are gated: without a start the flags stay false, and `SmoothPanAndZoom`
// ignores the targets that later events set.
void FollowCameraController::TakeOver(Rig rig, PanGesture& pan) {
  rig_ = std::move(rig);
  rig_.Default->FieldOfView = rig_.Panner->FieldOfView = fov_default_;

  subscriptions_ += pan.OnStartPan.Subscribe([this] {
    if (is_panning_enabled_) HandleStartPan();
  });
  subscriptions_ += pan.OnSetPan.Subscribe(this, &FollowCameraController::HandleSetPan);
  subscriptions_ += pan.OnClearPan.Subscribe(this, &FollowCameraController::HandleClearPan);
  subscriptions_ += gesture_to_zoom_->OnZoomBegin.Subscribe([this] {
    if (is_zooming_enabled_) HandleZoomBegin();
  });
  subscriptions_ += gesture_to_zoom_->OnZoomUpdate.Subscribe(this, &FollowCameraController::HandleZoomUpdate);
  subscriptions_ += gesture_to_zoom_->OnZoomEnd.Subscribe(this, &FollowCameraController::HandleZoomEnd);
}

// The order matters. The zoomer hangs from the panner and the pivot, so its world z is read after
// the panner is at the origin and before the pivot moves. `ResetZoom` then needs that value.
void FollowCameraController::OnStart() {
  DefaultFollower().Adjustment = GroupAdjustment::DollyOnly;
  panner_->SetPosition(kZero);
  zoom_start_ = zoomer_->Position().z;
  ResetZoom();
  ResetCamPivotTransform();
  FocusInitialTarget();
}

void FollowCameraController::ResetCameras() {
  rig_.Brain->BlendCurve = animation_curve_default_;
  rig_.Default->Priority = kDefaultPriority;
  rig_.Panner->Priority = kPannerPriority;
}

// Also ends following: `VirtualCameraController::IsFollowing` is false while the default camera's
// target is the initial one.
void FollowCameraController::FocusInitialTarget() {
  rig_.Default->Follow = initial_follow_target_;
  DefaultFollower().CameraDistance = player_camera_distance_.Min;
  ResetCameras();
}

float FollowCameraController::GetCameraDistance(std::span<const Vec3> positions) const {
  float spread = 0;
  for (const Vec3& position : positions) {
    const Vec3 seen = rig_.Primary->WorldToViewport(position);
    spread = std::max({spread, 2 * std::abs(seen.x - 0.5f), 2 * std::abs(seen.y - 0.5f)});
  }
  // The spread was seen from where the camera has got to. Scaling the distance that it is still heading for would apply
  // the same correction again in every frame until it arrives, and the camera would swing in and out.
  return Clamp(spread * DefaultFollower().CurrentDistance(), player_camera_distance_.Min, player_camera_distance_.Max);
}

// Runs in each late hook while a player is followed, so it also brings the default camera back
// after a zoom has ended. The pinch range gets its authored values here.
void FollowCameraController::FollowAt(float distance) {
  DefaultFollower().CameraDistance = distance;
  rig_.Brain->BlendSeconds = transition_cam_to_default_;
  current_zoom_amplitudes_ = {zoom_in_amplitude_, zoom_out_amplitude_};
  ResetCameras();
}

void FollowCameraController::ClearZoom() {
  is_zooming_ = false;
  ResetZoom();
}

// Clears the target that `KeepPanOffset` reads, so an override that wants to keep the offset must
// call that first.
void FollowCameraController::ClearPan() {
  is_panning_ = false;
  pan_.Target = kZero;
  ResetCamPanner();
}

void FollowCameraController::ResetCamPanner() {
  rig_.Brain->BlendSeconds = transition_cam_to_default_;
  rig_.Panner->Priority = kPannerPriority;
}

void FollowCameraController::ResetCamPannerZoomerPositions() {
  panner_->SetPosition(kZero);
  zoomer_->SetLocalPosition(kZero);
}

// Before the brain has a live camera, the default camera's pose stands in.
void FollowCameraController::ResetCamPivotTransform() {
  const VirtualCamera* live = rig_.Brain->LiveCamera();
  const SceneObject& viewpoint = (live ? *live : *rig_.Default).Object();
  pivot_->SetPose(viewpoint.Position(), viewpoint.Rotation());
}

void FollowCameraController::TurnOnCamPanner() {
  // Has to come first, since it lowers the panner's priority again. The raised 21 then beats the
  // default camera's 10 and an area camera's 11.
  ResetCameras();
  rig_.Brain->BlendSeconds = transition_default_to_zoom_;
  rig_.Panner->Priority = kTargetPriority;
}

void FollowCameraController::SetCameraFreeMovement() {
  // A panner priority above rest means that the handover has happened; placing the pivot again
  // would make the view jump.
  if (IsFollowing() || rig_.Panner->Priority != kPannerPriority) return;
  // The panner camera must stand at the current viewpoint before it goes live, or the blend would
  // head for an old pose.
  ResetCamPivotTransform();
  TurnOnCamPanner();
}

void FollowCameraController::SmoothPanAndZoom() {
  if (is_panning_) panner_->SetLocalPosition(pan_.Advance(pan_smooth_time_, DeltaTime()));
  if (is_zooming_) zoomer_->SetLocalPosition(-kForward * zoom_.Advance(zoom_smooth_time_, DeltaTime()));
}

void FollowCameraController::HandleStartPan() {
  is_panning_ = true;
  // Drops any height kept from the last pan, so the origin stays on the ground plane.
  pan_origin_.y = 0;
}

// The offset counts from the start of the pan and replaces the previous one: offsets of 2 and then
// 3 leave the target 3 from the origin, not 5. Only the panner's yaw is undone, not its tilt.
void FollowCameraController::HandleSetPan(Vec3 offset) {
  const float yaw = EulerAngles(panner_->Rotation()).y;
  pan_.Target = pan_origin_ + AngleAxis(-yaw, kUp) * offset;
}

void FollowCameraController::HandleZoomBegin() {
  // Set before the handover, because `VirtualCameraController::IsFollowing` turns false only
  // through this flag while a player is followed, and `SetCameraFreeMovement` would otherwise
  // return early.
  is_zooming_ = true;
  ResetCamPannerZoomerPositions();
  SetCameraFreeMovement();
}

// With a start of 0 and amplitudes of 15, a scale of 1.5 gives 15 * 0.5 = 7.5 backwards, 0.5 gives
// 7.5 forwards, and 3 gives 30, held to 15.
void FollowCameraController::HandleZoomUpdate(float scale) {
  const float nearest = zoom_start_ - current_zoom_amplitudes_.In;
  const float furthest = zoom_start_ + current_zoom_amplitudes_.Out;
  ZoomTo(Clamp(scale > 1 ? furthest * (scale - 1) : nearest * (1 - scale), nearest, furthest));
}

void VirtualCameraController::Describe(Fields<VirtualCameraController>& fields) {
  using Self = VirtualCameraController;
  fields.Inherit<FollowCameraController>();
  // These four handles are members of the base class, whose own `Describe` leaves them to the
  // subclass.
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
  // The default and panner cameras have the same type, so swapping them here would still compile.
  TakeOver({rig.PrimaryCamera, rig.VirtualCamBrain, rig.VirtualCamera, rig.VirtualCameraPanner}, *gesture_to_pan_);
  SubscribeToSimulation();
}

void VirtualCameraController::SubscribeToSimulation() {
  subscriptions_ += events_->Subscribe<sim::EventLocalPlayerControlledEntitySpawned>(
      [this](const auto& event) { entity_to_focus_ = event.Entity; });
  subscriptions_ += events_->Subscribe<sim::EventLocalPlayerControllerUpdated>([this](const auto& event) {
    const auto entity = event.PlayerController.TryGetControlledEntity(*event.Game->Frames().Verified);
    // An update without a controlled entity leaves a focus that is already queued in place.
    if (entity) entity_to_focus_ = entity;
  });
  subscriptions_ += events_->Subscribe<sim::EventLocalPlayerControlledEntityDespawned>(
      [this](const auto&) { HandleLocalEntityDespawned(); });

  const auto reframe = [this](const lockstep::EventBase& event) { UpdateCameraDistance(event.Game); };
  subscriptions_ += events_->Subscribe<sim::EventPlayerControlledEntitySpawned>(reframe);
  subscriptions_ += events_->Subscribe<sim::EventPlayerControlledEntityDespawned>(reframe);
}

void VirtualCameraController::OnLate() {
  // The request is cleared only on success, so an entity without a view is tried again in the next
  // late hook.
  if (entity_to_focus_ && FocusLocalPlayerControlledEntity(*entity_to_focus_)) entity_to_focus_.reset();
  if (IsFollowing()) {
    UpdateCameraDistance(_SimRunnerExtensions::TryGetSimGame());
  } else {
    SmoothPanAndZoom();
  }
}

bool VirtualCameraController::IsFollowing() const {
  return !IsMovingFreely() && rig_.Default->Follow.Get() != initial_follow_target_.Get();
}

void VirtualCameraController::HandleZoomBegin() {
  FollowCameraController::HandleZoomBegin();
  ResetZoom();
}

void VirtualCameraController::HandleLocalEntityDespawned() {
  // A focus still waiting would otherwise send the camera after the entity that has just gone.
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

// The frame decides which entities count, but their positions come from the views, which is what
// the camera shows. Entities without a view are skipped.
void VirtualCameraController::ResetPlayerControlledEntityPositions(const sim::Frame& frame) {
  positions_.clear();
  for (const auto [entity, controller] : frame.Filter<sim::PlayerControllerRef>()) {
    const runner::EntityView* view = entity_view_updater_->GetView(entity);
    if (view) positions_.push_back(view->Object().Position());
  }
}

void VirtualCameraController::UpdateCameraDistance(const lockstep::SimGame* game) {
  const sim::Frame* predicted = _SimRunnerExtensions::TryGetPredictedFrame(game);
  if (predicted) ResetPlayerControlledEntityPositions(*predicted);
  FollowAt(GetCameraDistance(positions_));
}

}  // namespace tandemere::client
