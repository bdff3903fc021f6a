/*
 * Decides in each late update what the view does: glide with a free pan or zoom, frame the local
 * party's circle, or follow the local player at a distance that fits everyone. Cameras are
 * switched by priority, with ResetCameras putting the rig's own back to rest before another is
 * raised. The room's edit mode stops the following, lets one finger pan as well and keeps pans
 * after the fingers lift; outside it they are cleared. OnStart has to create the circle's border
 * objects before a party can be framed.
 */
#include "client/Avatars/Cameras/VirtualCamController.h"

#include "client/Avatars/Cameras/Cameras.h"
#include "client/Avatars/Cameras/Gestures.h"
#include "client/Avatars/Cameras/RoomEditSignals.h"
#include "client/Avatars/PartyCache/LocalPartyCircle.h"
#include "client/Avatars/PlayerInstances/PlayerInstance.h"
#include "client/Avatars/PlayerInstances/PlayerInstanceManager.h"
#include "client/Session/MapDefinition.h"
#include "platform/engine/camera/VirtualCameras.h"
#include "platform/engine/scene/Scenes.h"

namespace tandemere::client {

void VirtualCamController::Describe(Fields<VirtualCamController>& fields) {
  using Self = VirtualCamController;
  fields.Inherit<FollowCameraController>();
  fields.Authored("partyFramingSize", &Self::party_framing_size_);
  fields.Authored("amountPosSamplesPartyCircle", &Self::party_circle_samples_);
  fields.Authored("partyOffsetY", &Self::party_offset_y_);
  fields.Required("virtualCamTargetGroupParent", &Self::target_group_parent_);
  fields.Required("camPannerTransform", &Self::panner_);
  fields.Required("camPivotTransform", &Self::pivot_);
  fields.Required("camZoomerTransform", &Self::zoomer_);
  fields.Authored("transitionDefaultToParty", &Self::transition_default_to_party_);
  fields.Injected(&Self::cam_rig_);
  fields.Injected(&Self::gesture_to_pan_);
  fields.Injected(&Self::player_instance_manager_);
  fields.Injected(&Self::breakout_party_manager_);
  fields.Injected(&Self::room_);
}

void VirtualCamController::OnCreate() {
  if (const auto* entry = Object().GetScene().FindComponent<MapEntryPoint>()) initial_follow_target_ = &entry->Object();
  const CamRig& rig = *cam_rig_;
  TakeOver({rig.PrimaryCamera, rig.VirtualCamBrain, rig.VirtualCamera, rig.VirtualCameraPanner}, *gesture_to_pan_);
  rig.VirtualCameraParty->FieldOfView = fov_default_;
  subscriptions_ += room_->OnShowEditSpaceMode.Subscribe(this, &VirtualCamController::HandleShowEditSpaceMode);
  subscriptions_ += room_->OnHideEditSpaceMode.Subscribe(this, &VirtualCamController::HandleHideEditSpaceMode);
  subscriptions_ += room_->OnEntireRoomSelected.Subscribe(this, &VirtualCamController::HandleEntireRoomSelected);
}

void VirtualCamController::OnStart() {
  PartyFollower().Adjustment = GroupAdjustment::DollyOnly;
  CreatePartyCircleBorders();
  FollowCameraController::OnStart();
}

void VirtualCamController::OnLate() {
  // Free movement comes first, so following doesn't pull the camera from under the fingers. In the
  // edit mode neither the player nor the party is followed, even between gestures.
  if (IsMovingFreely()) {
    SmoothPanAndZoom();
  } else if (!is_in_edit_space_mode_ && player_instance_manager_->LocalPlayer()) {
    const std::optional<PartyCircleBounds> circle = breakout_party_manager_->LocalPartyCircle();
    circle ? FocusParty(circle->Position, circle->Diameter) : FocusLocalPlayer();
  }
}

void VirtualCamController::OnPause(bool paused) {
  // Resuming doesn't clear the flag; it waits for the next switch to the party camera, which then
  // cuts instead of blending.
  if (paused) cut_to_next_party_ = true;
}

void VirtualCamController::ResetCameras() {
  FollowCameraController::ResetCameras();
  cam_rig_->VirtualCameraParty->Priority = kPartyPriority;
}

// Following.

float VirtualCamController::GetCameraDistance(std::span<const Vec3> positions) const {
  // The shift is added to the base class's finished distance, past its limits: 14 and a shift of 3
  // give 17.
  return camera_distance_shift_ + FollowCameraController::GetCameraDistance(positions);
}

// Needs a local player, which OnLate checks before it calls this. All players count for the
// distance, but only the local one is followed.
void VirtualCamController::FocusLocalPlayer() {
  positions_.clear();
  for (const PlayerInstance* player : player_instance_manager_->AllInstances()) {
    positions_.push_back(player->Object().Position());
  }
  const float distance = GetCameraDistance(positions_);
  rig_.Default->Follow = &player_instance_manager_->LocalPlayer()->Object();
  FollowAt(distance);
  // The party camera tags along, so that a blend to it starts from nearby.
  cam_rig_->VirtualCameraParty->Follow = rig_.Default->Follow;
  PartyFollower().CameraDistance = distance;
}

// Parties.

FramingFollower& VirtualCamController::PartyFollower() const {
  return cam_rig_->VirtualCameraParty->Object().Require<FramingFollower>();
}

void VirtualCamController::CreatePartyCircleBorders() {
  TargetGroup* group = target_group_parent_->Get<TargetGroup>();
  if (!group) group = &target_group_parent_->Add<TargetGroup>();
  SceneObject& parent = Object().GetScene().AddObject("PartyCircleBorderPositions");
  // Creates one object more than there are samples: the last, at index party_circle_samples_, is
  // for the centre and not the rim.
  for (int i = 0; i <= party_circle_samples_; ++i) {
    SceneObject& border = parent.AddChild(Format("PartyCircleBorderPosition {0}", i));
    group->AddMember(border, 1, 0);
    party_circle_borders_.emplace_back(&border);
  }
}

// Runs in every late update while there is a party, so it only moves the existing border objects
// and leaves the actual switch to TurnOnCamParty.
void VirtualCamController::FocusParty(Vec3 center, float diameter) {
  for (int i = 0; i < party_circle_samples_; ++i) {
    // Spaces the samples in whole degrees: 8 of them stand at 0, 45, 90 and so on up to 315. With
    // no samples the loop doesn't run, so nothing is divided by zero.
    const int degrees = i * (360 / party_circle_samples_);
    const float angle = static_cast<float>(degrees) * kDegreesToRadians;
    const Vec3 outward(std::cos(angle), 0, std::sin(angle));
    party_circle_borders_.at(static_cast<size_t>(i))->SetPosition(center + outward * diameter / 2.f);
  }
  // The extra member stands over the centre, raised by the authored offset, and so draws the
  // framing up from the ground.
  party_circle_borders_.at(static_cast<size_t>(party_circle_samples_))->SetPosition(center + kUp * party_offset_y_);
  cam_rig_->VirtualCameraParty->Follow = target_group_parent_;
  PartyFollower().GroupFramingSize = party_framing_size_;
  TurnOnCamParty();
}

void VirtualCamController::TurnOnCamParty() {
  // Keeps the repeated calls from restarting the switch. It also leaves a pause's cut unspent
  // while the party camera is already live.
  if (cam_rig_->VirtualCameraParty->Priority == kTargetPriority) return;
  // Must come before the priority is raised, since ResetCameras sets the party camera back to its
  // resting priority.
  ResetCameras();
  rig_.Brain->BlendSeconds = std::exchange(cut_to_next_party_, false) ? 0 : transition_default_to_party_;
  cam_rig_->VirtualCameraParty->Priority = kTargetPriority;
}

// Gestures.

void VirtualCamController::ResetCamPannerZoomerPositions() {
  // In the edit mode the panner and zoomer keep their places, so that earlier pans aren't lost.
  if (!is_in_edit_space_mode_) FollowCameraController::ResetCamPannerZoomerPositions();
}

void VirtualCamController::HandleStartPan() {
  // Outside the edit mode each pan starts afresh; inside it the offset kept from the last one
  // stays and the new pan adds to it.
  if (!is_in_edit_space_mode_) DropPanOffset();
  FollowCameraController::HandleStartPan();
  // The camera has already been set free for this mode, so another pan mustn't set it up again.
  // SetupCustomCamera clears the flag for a new camera.
  if (is_in_edit_space_mode_ && edit_space_mode_setup_done_) return;
  ResetCamPannerZoomerPositions();
  SetCameraFreeMovement();
  edit_space_mode_setup_done_ = true;
}

void VirtualCamController::HandleClearPan() { is_in_edit_space_mode_ ? KeepPanOffset() : ClearPan(); }

void VirtualCamController::HandleZoomBegin() {
  FollowCameraController::HandleZoomBegin();
  if (!is_in_edit_space_mode_) {
    ResetZoom();
  } else if (last_zoom_scale_ == 0) {
    // A scale of 0 would make every product in HandleZoomUpdate 0, so it is replaced with the
    // neutral factor 1.
    last_zoom_scale_ = 1;
  }
}

void VirtualCamController::HandleZoomUpdate(float scale) {
  if (is_in_edit_space_mode_) {
    pinch_scale_ = scale;
    // Each pinch reports its ratio from 1 again, so the stored scale is multiplied in: 1.5 stored
    // and a ratio of 1.2 pass on 1.8.
    scale *= last_zoom_scale_;
  }
  FollowCameraController::HandleZoomUpdate(scale);
}

void VirtualCamController::HandleZoomEnd() {
  if (is_in_edit_space_mode_) {
    last_zoom_scale_ = pinch_scale_;
  } else {
    ClearZoom();
  }
}

// The room's edit mode.

void VirtualCamController::SetupCustomCamera(const VirtualCamProperties& properties, int priority,
                                             const Curve& blend_curve) {
  // Puts the rig's cameras to rest first; the given priority must still exceed theirs for the
  // custom camera to go live.
  ResetCameras();
  properties.VirtualCamera().Priority = priority;
  properties.VirtualCamera().FieldOfView = fov_default_;
  rig_.Brain->BlendCurve = blend_curve;
  rig_.Brain->BlendSeconds = properties.TransitionTime();
  // From here on pinches use the custom camera's zoom range in place of the former one.
  current_zoom_amplitudes_ = {properties.ZoomInAmplitude(), properties.ZoomOutAmplitude()};
  edit_space_mode_setup_done_ = false;
}

void VirtualCamController::HandleShowEditSpaceMode() {
  is_in_edit_space_mode_ = true;
  // One finger now pans too, and what an earlier gesture left is cleared so that the mode starts
  // from an unmoved view.
  gesture_to_pan_->UseOneOrTwoFinger();
  ClearPan();
  ResetZoom();
}

void VirtualCamController::HandleHideEditSpaceMode() {
  // With the flag down, OnLate can follow the player or the party again as soon as the camera no
  // longer moves freely.
  is_in_edit_space_mode_ = false;
  gesture_to_pan_->UseTwoFingers();
  ClearPan();
  ClearZoom();
  ResetCameras();
}

void VirtualCamController::HandleEntireRoomSelected() {
  // Has an effect only outside the edit mode; inside it the override returns at once, and the two
  // calls below do the work.
  ResetCamPannerZoomerPositions();
  ClearPan();
  ResetZoom();
}

}  // namespace tandemere::client
