#pragma once

#include "client/Prelude.h"
#include "platform/engine/camera/VirtualCameras.h"
#include "platform/engine/render/Camera.h"

namespace tandemere::engine {
class Collider;
class VirtualCamera;
}  // namespace tandemere::engine

namespace tandemere::client {

class CamRig;
class GestureToRotate;
class PlayerInstanceManager;
class VirtualCamController;
class VirtualCameraController;

/// The cameras of a map with one character for each player. It can be injected in that map's scene.
class CamRig final : public Component {
 public:
  static void Describe(Fields<CamRig>& fields);

  /// Draws the space. Screen rays, camera-relative input and billboards go by it.
  Handle<Camera> PrimaryCamera;
  /// Draws the UI that stands in the world.
  Handle<Camera> UiCamera;
  /// Draws the canvases that fill the screen without being overlays.
  Handle<Camera> CanvasCamera;
  /// Follows the local user's avatar.
  Handle<engine::VirtualCamera> VirtualCamera;
  /// Frames the circle of the local user's party.
  Handle<engine::VirtualCamera> VirtualCameraParty;
  /// Live while the user pans or zooms.
  Handle<engine::VirtualCamera> VirtualCameraPanner;
  Handle<CameraBrain> VirtualCamBrain;
  Handle<client::VirtualCamController> VirtualCamController;
};

/// The cameras of a player-controller map. It can be injected in that map's scene.
class CameraRig final : public Component {
 public:
  static void Describe(Fields<CameraRig>& fields);

  Handle<client::VirtualCameraController> VirtualCameraController;
  /// Follows the local player's controlled entity.
  Handle<engine::VirtualCamera> VirtualCamera;
  /// Live while the user zooms.
  Handle<engine::VirtualCamera> VirtualCameraPanner;
  Handle<CameraBrain> VirtualCamBrain;
  /// Draws the space. Screen rays and camera-relative input go by it.
  Handle<Camera> PrimaryCamera;
  /// Draws the UI that stands in the world.
  Handle<Camera> UiCamera;
};

/// Describes a camera from outside the rig to `VirtualCamController::SetupCustomCamera`.
class VirtualCamProperties final : public Component {
 public:
  static void Describe(Fields<VirtualCamProperties>& fields) {
    fields.Required("virtualCamera", &VirtualCamProperties::virtual_camera_);
    fields.Authored("zoomInAmplitude", &VirtualCamProperties::zoom_in_amplitude_);
    fields.Authored("zoomOutAmplitude", &VirtualCamProperties::zoom_out_amplitude_);
    fields.Authored("transitionTime", &VirtualCamProperties::transition_time_);
  }

  engine::VirtualCamera& VirtualCamera() const { return *virtual_camera_; }
  float ZoomInAmplitude() const { return zoom_in_amplitude_; }
  float ZoomOutAmplitude() const { return zoom_out_amplitude_; }
  /// The seconds that the blend to it takes.
  float TransitionTime() const { return transition_time_; }

 private:
  Handle<engine::VirtualCamera> virtual_camera_;
  float zoom_in_amplitude_ = 0;
  float zoom_out_amplitude_ = 0;
  float transition_time_ = 0;
};

/// Keeps the lens of its object's camera, and whether that is enabled, the same as another camera's.
class CamPropertySyncer final : public Component {
 public:
  static void Describe(Fields<CamPropertySyncer>& fields);

  /// Copies everything now, without waiting for the hooks.
  void CopySettings();

 private:
  void OnCreate() override;
  void OnStart() override { camera_->Orthographic = target_camera_->Orthographic; }
  void OnLate() override;

  Handle<Camera> target_camera_;
  Handle<Camera> camera_;
};

/// Trails its object after the local player, for effects that should surround them wherever they go.
class SmoothTrackLocalPlayer final : public Component {
 public:
  static void Describe(Fields<SmoothTrackLocalPlayer>& fields);

 private:
  void OnStart() override { target_ = Object().Position(); }
  void OnLate() override;

  float position_smooth_time_ = 0.25f;
  bool copy_main_camera_rotation_ = false;

  PlayerInstanceManager* player_instance_manager_ = nullptr;
  CamRig* cam_rig_ = nullptr;
  Vec3 target_{0};
  Vec3 velocity_{0};
};

/// Hands the view to an area's own camera while the local player is inside the trigger on its object.
class InteractableCameraChange final : public Component {
 public:
  static void Describe(Fields<InteractableCameraChange>& fields);

  /// Moves the area's camera back from where it was authored, a little less far than the rig's.
  void SetCameraDistanceShift(float shift);

 private:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override { subscriptions_.Reset(); }

  void HandleEntered(Collider& other);
  void HandleExited(Collider& other);

  Handle<VirtualCamera> this_area_camera_;
  Vec3 initial_position_{0};
  Subscriptions subscriptions_;
};

/// Turns its object, such as an avatar on show, under a dragging finger: freely about the vertical, and tilting within
/// limits.
class ObjectRotator final : public Component {
 public:
  static void Describe(Fields<ObjectRotator>& fields);

  /// Faces forward again, without smoothing.
  void ResetInstant() { yaw_ = pitch_ = {}; }

  /// While one is off, drags still add up, and the object turns by them once it is on.
  bool EnablePitch = false;
  bool EnableYaw = false;

 private:
  /// In degrees.
  struct SmoothedAngle {
    float Current = 0;
    float Target = 0;
    float Velocity = 0;
  };

  void OnCreate() override;
  void OnDestroy() override { rotated_.Reset(); }
  void OnFrame() override;

  void HandleRotateBy(Vec2 drag);
  void Smooth(SmoothedAngle& angle, float smooth_time) const;

  float pitch_min_ = -45;
  float pitch_max_ = 45;
  float degrees_per_screen_height_ = 180;
  float yaw_smooth_time_ = 0.25f;
  float pitch_smooth_time_ = 0.25f;

  GestureToRotate* gesture_to_rotate_ = nullptr;
  SmoothedAngle yaw_;
  SmoothedAngle pitch_;
  Subscription rotated_;
};

/// Moves its object's overlay canvas onto the camera rig's canvas camera, which draws only the layer "UI".
class CanvasOverlayController final : public Component {
 public:
  static void Describe(Fields<CanvasOverlayController>& fields) { fields.Injected(&CanvasOverlayController::cam_rig_); }

 private:
  void OnStart() override;

  CamRig* cam_rig_ = nullptr;
};

}  // namespace tandemere::client
