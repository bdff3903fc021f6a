#pragma once

#include <string>

#include "client/Prelude.h"
#include "platform/engine/tween/Tween.h"

namespace tandemere::engine {
class Camera;
class Canvas;
class ParticleSystem;
class RenderSystem;
class UiImage;
}  // namespace tandemere::engine

namespace tandemere::client {

class FeatureFlagsSystem;
class SceneManager;

/// Covers the change from one map to the next, when its feature flag is on. The last picture of the space shrinks into
/// a cube, whose lid closes; the cube spins until the next map has loaded, and then opens onto it.
class LoadingScreenController final : public Component {
 public:
  static void Describe(Fields<LoadingScreenController>& fields);

  /// Whether a scene is one of those that come and go without a loading screen.
  static bool IsMenuScene(std::string_view scene_name);

 private:
  void OnCreate() override;
  void OnStart() override { Start(FollowScenesIfOn()); }
  void OnDestroy() override;
  Task<> FollowScenesIfOn();
  void OnSceneUnloadBegin(const std::string& scene_name);
  void OnSceneLoadDone(const std::string& scene_name);

  // The steps, in the order in which they play.
  void InitializeCaptureBuffer();
  void Reset();
  void SetCubeEnd();
  void ZoomOutCube();
  void CloseLid();
  void OnCompleteCloseLid();
  void DisposeCaptureBuffer();
  void StartCubeRotation();
  void OpenLid();
  void ZoomInCube();
  void HideElements();
  void SetCubeStart();

  void CalculateCamSize();
  void StopZoom();

  Handle<Camera> cam_;
  Handle<SceneObject> cam_yaw_transform_;
  Quat cam_yaw_rotation_end_ = Euler(45, 45, 0);
  /// With a camera of size 1, the width of its view.
  float cam_size_adjustment_ = 0;
  Handle<ParticleSystem> stars_;
  Handle<Canvas> background_canvas_;
  Handle<UiImage> capture_image_;

  // "End" is the pose in which the cube's opening fills the screen. Times are seconds.
  Handle<SceneObject> cube_parent_transform_;
  float cube_position_y_end_ = -6;
  Vec3 cube_scale_end_{30};
  Ease spin_ease_ = Ease::OutQuad;
  Ease zoom_in_ease_ = Ease::OutQuad;
  Ease zoom_out_ease_ = Ease::OutQuad;
  float zoom_in_anim_duration_ = 1;
  float zoom_out_anim_duration_ = 0.5f;
  float spin_anim_duration_ = 1;
  float zoom_delay_ = 1;
  int spins_ = 1;

  Handle<SceneObject> cube_lid_;
  Quat cube_lid_rotation_open_ = Euler(-140, 0, 0);
  float open_lid_anim_duration_ = 1;
  float close_lid_anim_duration_ = 1;
  float close_lid_anim_delay_ = 0.2f;
  Ease open_lid_ease_ = Ease::OutQuad;
  Ease close_lid_ease_ = Ease::OutQuad;

  SceneManager* scene_manager_ = nullptr;
  FeatureFlagsSystem* feature_flags_ = nullptr;
  RenderSystem* render_ = nullptr;

  // As authored.
  float cam_size_start_ = 1;
  Vec3 cube_position_start_ = kZero;
  Vec3 cube_scale_start_ = kOne;
  Quat cube_rotation_start_ = kIdentity;
  Quat cube_lid_rotation_start_ = kIdentity;
  Quat cam_yaw_rotation_start_ = kIdentity;

  bool is_scene_loaded_ = false;
  Subscriptions scene_changes_;
};

}  // namespace tandemere::client
