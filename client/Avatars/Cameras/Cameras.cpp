// The cameras feature: the two generations' rigs, the small components that serve them, the installers that bind them
// in their scenes, and its registration.

#include "client/Avatars/Cameras/Cameras.h"

#include "client/Avatars/Cameras/FollowCameraController.h"
#include "client/Avatars/Cameras/Gestures.h"
#include "client/Avatars/Cameras/VirtualCamController.h"
#include "client/Avatars/PlayerInstances/PlayerInstance.h"
#include "client/Avatars/PlayerInstances/PlayerInstanceManager.h"
#include "platform/engine/camera/VirtualCameras.h"
#include "platform/engine/physics/ClientPhysics.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/Installer.h"
#include "platform/engine/ui/Canvas.h"

namespace tandemere::client {

void CamRig::Describe(Fields<CamRig>& fields) {
  fields.Required("primaryCamera", &CamRig::PrimaryCamera);
  fields.Authored("uiCamera", &CamRig::UiCamera);
  fields.Authored("canvasCamera", &CamRig::CanvasCamera);
  fields.Authored("virtualCamera", &CamRig::VirtualCamera);
  fields.Authored("virtualCameraParty", &CamRig::VirtualCameraParty);
  fields.Authored("virtualCameraPanner", &CamRig::VirtualCameraPanner);
  fields.Authored("virtualCamBrain", &CamRig::VirtualCamBrain);
  fields.Authored("virtualCamController", &CamRig::VirtualCamController);
}

void CameraRig::Describe(Fields<CameraRig>& fields) {
  fields.Authored("virtualCameraController", &CameraRig::VirtualCameraController);
  fields.Authored("virtualCamera", &CameraRig::VirtualCamera);
  fields.Authored("virtualCameraPanner", &CameraRig::VirtualCameraPanner);
  fields.Authored("virtualCamBrain", &CameraRig::VirtualCamBrain);
  fields.Required("primaryCamera", &CameraRig::PrimaryCamera);
  fields.Authored("uiCamera", &CameraRig::UiCamera);
}

namespace {

// Binds the rig that the scene names, so that components with an injected `CamRig` pointer, such
// as `CanvasOverlayController` and `SmoothTrackLocalPlayer`, work on the same cameras.
class CamRigInstaller final : public Installer {
 public:
  static void Describe(Fields<CamRigInstaller>& fields) { fields.Required("camRig", &CamRigInstaller::cam_rig_); }
  void InstallBindings(Container& container) override { container.Bind<CamRig>().FromInstance(cam_rig_); }

 private:
  Handle<CamRig> cam_rig_;
};

// `VirtualCameraController` dereferences its injected `CameraRig` as early as its create hook, so
// this binding has to be in place before that.
class CameraRigInstaller final : public Installer {
 public:
  static void Describe(Fields<CameraRigInstaller>& fields) {
    fields.Required("cameraRig", &CameraRigInstaller::camera_rig_);
  }
  void InstallBindings(Container& container) override { container.Bind<CameraRig>().FromInstance(camera_rig_); }

 private:
  Handle<CameraRig> camera_rig_;
};

}  // namespace

// `FollowCameraController` is not registered because it is abstract; the fields that it describes
// reach `VirtualCameraController` through `Inherit`.
void RegisterCameras(Engine& engine) {
  engine.Register<CamRigInstaller, CamRig, VirtualCamController, VirtualCamProperties>();
  engine.Register<InteractableCameraChange, SmoothTrackLocalPlayer>();
  engine.Register<CameraRigInstaller, CameraRig, VirtualCameraController>();
  engine.Register<CamPropertySyncer, ObjectRotator>();
  engine.Register<GestureToPan, _GestureToPan, GestureToZoom, GestureToRotate>();
  engine.Register<CanvasOverlayController>();
}

// A canvas in any other mode keeps its mode and camera, so a second run on a converted canvas
// changes nothing.
void CanvasOverlayController::OnStart() {
  auto& canvas = Object().Require<Canvas>();
  if (canvas.Mode != CanvasMode::Overlay) return;
  canvas.Mode = CanvasMode::Camera;
  canvas.Camera = cam_rig_->CanvasCamera;
}

void CamPropertySyncer::Describe(Fields<CamPropertySyncer>& fields) {
  fields.Authored("targetCamera", &CamPropertySyncer::target_camera_);
}

// Runs the hooks in the order they depend on: `OnCreate` finds the camera that the other two write
// to. Without a target, `OnCreate` throws and nothing is copied.
void CamPropertySyncer::CopySettings() {
  OnCreate();
  OnStart();
  OnLate();
}

void CamPropertySyncer::OnCreate() {
  if (!target_camera_) {
    // Disabling comes before the throw, since nothing after it runs. `camera_` is still unset at
    // this point, so the later hooks must not run.
    SetEnabled(false);
    throw InvalidOperationError("[CamPropertySyncer]: \"targetCamera\" is not set! Disabling component...");
  }
  camera_ = &Object().Require<Camera>();
}

// These values follow the target continuously. The projection is copied only in `OnStart`, so a
// later switch between perspective and orthographic needs `CopySettings`.
void CamPropertySyncer::OnLate() {
  camera_->SetEnabled(target_camera_->IsEnabled());
  camera_->NearClip = target_camera_->NearClip;
  camera_->FarClip = target_camera_->FarClip;
  camera_->FieldOfView = target_camera_->FieldOfView;
}

void SmoothTrackLocalPlayer::Describe(Fields<SmoothTrackLocalPlayer>& fields) {
  fields.Authored("positionSmoothTime", &SmoothTrackLocalPlayer::position_smooth_time_);
  fields.Authored("copyMainCameraRotation", &SmoothTrackLocalPlayer::copy_main_camera_rotation_);
  fields.Injected(&SmoothTrackLocalPlayer::player_instance_manager_);
  fields.Injected(&SmoothTrackLocalPlayer::cam_rig_);
}

// While there is no local player, `target_` keeps the last position seen, or the object's own
// starting position, and the object settles there. `velocity_` persists between frames to keep the
// motion continuous. Rotation is copied without smoothing.
void SmoothTrackLocalPlayer::OnLate() {
  if (const PlayerInstance* player = player_instance_manager_->LocalPlayer()) target_ = player->Object().Position();
  Object().SetPosition(SpringTowards(Object().Position(), target_, velocity_, position_smooth_time_, DeltaTime()));
  if (copy_main_camera_rotation_) Object().SetRotation(cam_rig_->PrimaryCamera->Object().Rotation());
}

namespace {

// Just above the rig's default camera, and below its panner.
constexpr int kInsidePriority = 11;
// Below both resting priorities of the rig, 10 for the default camera and 9 for the panner, so an
// area's camera cannot win once the player has left.
constexpr int kOutsidePriority = 8;
constexpr float kAttenuation = 0.8f;

}  // namespace

void InteractableCameraChange::Describe(Fields<InteractableCameraChange>& fields) {
  fields.Required("thisAreaCamera", &InteractableCameraChange::this_area_camera_);
}

// Counts from the recorded starting position, not the current one, so repeated calls do not add
// up: a shift of 5 puts the camera 4 units back however often it is set, and 0 brings it home.
// Call it only after `OnStart` has recorded that position.
void InteractableCameraChange::SetCameraDistanceShift(float shift) {
  SceneObject& camera = this_area_camera_->Object();
  camera.SetPosition(initial_position_ - camera.Forward() * shift * kAttenuation);
}

void InteractableCameraChange::OnCreate() {
  auto& trigger = Object().Require<Collider>();
  subscriptions_ += trigger.TriggerEntered.Subscribe(this, &InteractableCameraChange::HandleEntered);
  subscriptions_ += trigger.TriggerExited.Subscribe(this, &InteractableCameraChange::HandleExited);
}

void InteractableCameraChange::OnStart() { initial_position_ = this_area_camera_->Object().Position(); }

void InteractableCameraChange::HandleEntered(Collider& other) {
  // Other colliders can enter the trigger too, and must not take over the local view.
  if (!IsLocalPlayer(other.Object())) return;
  this_area_camera_->Priority = kInsidePriority;
  this_area_camera_->LookAt = &other.Object();
}

// Only the priority drops. `LookAt` stays on the player, so the area's camera does not lose its
// aim as the view leaves it.
void InteractableCameraChange::HandleExited(Collider& other) {
  if (IsLocalPlayer(other.Object())) this_area_camera_->Priority = kOutsidePriority;
}

void ObjectRotator::Describe(Fields<ObjectRotator>& fields) {
  fields.Authored("enablePitch", &ObjectRotator::EnablePitch);
  fields.Authored("pitchMin", &ObjectRotator::pitch_min_);
  fields.Authored("pitchMax", &ObjectRotator::pitch_max_);
  fields.Authored("enableYaw", &ObjectRotator::EnableYaw);
  fields.Authored("degreesPerScreenHeight", &ObjectRotator::degrees_per_screen_height_);
  fields.Authored("yawSmoothTime", &ObjectRotator::yaw_smooth_time_);
  fields.Authored("pitchSmoothTime", &ObjectRotator::pitch_smooth_time_);
  fields.Injected(&ObjectRotator::gesture_to_rotate_);
}

// Current and target angles both start from the authored rotation, so the object does not move
// until a drag arrives.
void ObjectRotator::OnCreate() {
  const Vec3 angles = EulerAngles(Object().LocalRotation());
  yaw_ = {angles.y, angles.y};
  pitch_ = {angles.x, angles.x};
  rotated_ = gesture_to_rotate_->OnRotateBy.Subscribe(this, &ObjectRotator::HandleRotateBy);
}

void ObjectRotator::OnFrame() {
  if (EnableYaw) Smooth(yaw_, yaw_smooth_time_);
  if (EnablePitch) Smooth(pitch_, pitch_smooth_time_);
  // Pitch applies first and yaw second, so the tilt axis turns with the object while yaw stays
  // about the parent's vertical. The rotation is rebuilt from the two angles in every frame, which
  // overwrites any set elsewhere and leaves no roll.
  Object().SetLocalRotation(AngleAxis(yaw_.Current, kUp) * AngleAxis(pitch_.Current, kRight));
}

// With 180 degrees per screen height, a drag of 0.25 adds 45 degrees. Pitch is clamped at the
// target: from 30 degrees that drag gives 75, held to 45, so dragging back takes effect at once
// instead of first using up the excess. Yaw is not wrapped, so passing a full turn does not spin
// the object back.
void ObjectRotator::HandleRotateBy(Vec2 drag) {
  // The subscription lasts from create to destroy, so drags still arrive while the component is
  // disabled.
  if (!IsEnabled()) return;
  yaw_.Target += drag.x * degrees_per_screen_height_;
  pitch_.Target = Clamp(pitch_.Target + drag.y * degrees_per_screen_height_, pitch_min_, pitch_max_);
}

void ObjectRotator::Smooth(SmoothedAngle& angle, float smooth_time) const {
  angle.Current = SpringTowards(angle.Current, angle.Target, angle.Velocity, smooth_time, DeltaTime());
}

}  // namespace tandemere::client
