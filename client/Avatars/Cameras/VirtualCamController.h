#pragma once

#include <vector>

#include "client/Avatars/Cameras/FollowCameraController.h"

namespace tandemere::client {

class CamRig;
class GestureToPan;
class ILocalPartyCircle;
class PlayerInstanceManager;
class RoomEditSignals;
class VirtualCamProperties;

/// Drives a `CamRig`: it follows the local player, frames their party's circle, or moves freely under their fingers.
/// While the room is being edited it follows nobody, and pans and zooms carry on from one gesture to the next.
class VirtualCamController final : public FollowCameraController {
 public:
  static constexpr int kPartyPriority = 8;

  static void Describe(Fields<VirtualCamController>& fields);

  void ResetCameras() override;
  void ResetCamPannerZoomerPositions() override;
  float GetCameraDistance(std::span<const Vec3> positions) const override;
  bool IsFollowingPlayer() const { return IsFollowing(); }

  /// Makes the party camera live, framing a level circle.
  void FocusParty(Vec3 center, float diameter);
  /// Blends to a camera from outside the rig, and takes on its zoom range.
  void SetupCustomCamera(const VirtualCamProperties& properties, int priority, const Curve& blend_curve);
  /// Added to the distance from which the player is followed.
  void SetCameraDistanceShift(float value) { camera_distance_shift_ = value; }

  void HandleShowEditSpaceMode();
  void HandleHideEditSpaceMode();
  void HandleEntireRoomSelected();

 private:
  void OnCreate() override;
  void OnStart() override;
  void OnLate() override;
  void OnPause(bool paused) override;
  bool IsFollowing() const override { return !IsMovingFreely(); }

  void HandleStartPan() override;
  void HandleClearPan() override;
  void HandleZoomBegin() override;
  void HandleZoomUpdate(float scale) override;
  void HandleZoomEnd() override;

  FramingFollower& PartyFollower() const;
  void CreatePartyCircleBorders();
  void FocusLocalPlayer();
  void TurnOnCamParty();

  /// The share of the screen that a party's circle fills.
  float party_framing_size_ = 0.98f;
  int party_circle_samples_ = 8;
  /// How far above a circle's centre the framing reaches.
  float party_offset_y_ = 0;
  Handle<SceneObject> target_group_parent_;
  float transition_default_to_party_ = 0.5f;

  CamRig* cam_rig_ = nullptr;
  GestureToPan* gesture_to_pan_ = nullptr;
  PlayerInstanceManager* player_instance_manager_ = nullptr;
  ILocalPartyCircle* breakout_party_manager_ = nullptr;
  RoomEditSignals* room_ = nullptr;

  /// The party camera's targets: the points on the circle, and last the one above its centre.
  std::vector<Handle<SceneObject>> party_circle_borders_;
  bool cut_to_next_party_ = false;
  float camera_distance_shift_ = 0;
  std::vector<Vec3> positions_;

  bool is_in_edit_space_mode_ = false;
  /// Whether a pan has taken over from the present edit camera.
  bool edit_space_mode_setup_done_ = false;
  /// The scale at which the last pinch ended, and the one that the present pinch has reached.
  float last_zoom_scale_ = 0;
  float pinch_scale_ = 0;
};

}  // namespace tandemere::client
