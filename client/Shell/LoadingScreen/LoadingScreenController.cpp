/*
 * Plays an animated cover over a map change, driven by two scene events. An unload takes a picture
 * of the screen, puts the cube in its open end pose, and starts the zoom out and the closing of
 * the lid; once the lid is shut, the cube spins. A finished load only sets is_scene_loaded_, which
 * is read between spins; then the lid opens, the zoom in plays and everything is hidden. Tween
 * callbacks lead from the closed lid to the spin, from one spin to the next, and from the zoom in
 * to the hiding.
 */
#include "client/Shell/LoadingScreen/LoadingScreenController.h"

#include "client/Shell/FeatureFlags/FeatureFlagsSystem.h"
#include "client/Shell/SceneManagement/SceneManager.h"
#include "client/Shell/Utility/SceneObjectExtensions.h"
#include "platform/engine/particles/ParticleSystem.h"
#include "platform/engine/render/RenderSystem.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/UiGraphic.h"

namespace tandemere::client {

void LoadingScreenController::Describe(Fields<LoadingScreenController>& fields) {
  using Self = LoadingScreenController;
  fields.Required("cam", &Self::cam_);
  fields.Required("camYawTransform", &Self::cam_yaw_transform_);
  fields.Authored("camYawRotationEnd", &Self::cam_yaw_rotation_end_);
  fields.Required("camSizeAdjustment", &Self::cam_size_adjustment_);
  fields.Required("stars", &Self::stars_);
  fields.Required("backgroundCanvas", &Self::background_canvas_);
  fields.Required("captureImage", &Self::capture_image_);

  fields.Required("cubeParentTransform", &Self::cube_parent_transform_);
  fields.Authored("cubePositionYEnd", &Self::cube_position_y_end_);
  fields.Authored("cubeScaleEnd", &Self::cube_scale_end_);
  fields.Authored("spinEase", &Self::spin_ease_);
  fields.Authored("zoomInEase", &Self::zoom_in_ease_);
  fields.Authored("zoomOutEase", &Self::zoom_out_ease_);
  fields.Authored("zoomInAnimDuration", &Self::zoom_in_anim_duration_);
  fields.Authored("zoomOutAnimDuration", &Self::zoom_out_anim_duration_);
  fields.Authored("spinAnimDuration", &Self::spin_anim_duration_);
  fields.Authored("zoomDelay", &Self::zoom_delay_);
  fields.Authored("spins", &Self::spins_);

  fields.Required("cubeLid", &Self::cube_lid_);
  fields.Authored("cubeLidRotationOpen", &Self::cube_lid_rotation_open_);
  fields.Authored("openLidAnimDuration", &Self::open_lid_anim_duration_);
  fields.Authored("closeLidAnimDuration", &Self::close_lid_anim_duration_);
  fields.Authored("closeLidAnimDelay", &Self::close_lid_anim_delay_);
  fields.Authored("openLidEase", &Self::open_lid_ease_);
  fields.Authored("closeLidEase", &Self::close_lid_ease_);

  fields.Injected(&Self::scene_manager_);
  fields.Injected(&Self::feature_flags_);
  fields.Injected(&Self::render_);
}

// Names are compared exactly, so a scene that is renamed must be renamed here too.
bool LoadingScreenController::IsMenuScene(std::string_view scene_name) {
  return scene_name == "Tuvlet Builder" || scene_name == "PhotoStudio" || scene_name == "Onboarding" ||
         scene_name == "OnboardingV2";
}

void LoadingScreenController::OnCreate() {
  // The authored values are read before any step moves these objects, because later steps return
  // to them.
  cam_size_start_ = cam_->OrthographicSize;
  cube_position_start_ = cube_parent_transform_->LocalPosition();
  cube_scale_start_ = cube_parent_transform_->LocalScale();
  cube_rotation_start_ = cube_parent_transform_->LocalRotation();
  cube_lid_rotation_start_ = cube_lid_->LocalRotation();
  cam_yaw_rotation_start_ = cam_yaw_transform_->LocalRotation();
  DisposeCaptureBuffer();
  HideElements();
}

void LoadingScreenController::OnDestroy() {
  scene_changes_.Reset();
  // The image may already be gone when the scene is torn down.
  if (capture_image_) DisposeCaptureBuffer();
}

Task<> LoadingScreenController::FollowScenesIfOn() {
  const bool is_on = co_await feature_flags_->IsOn(FeatureFlag::Name::LoadingScreen);
  if (!is_on) co_return;
  scene_changes_ +=
      scene_manager_->SceneUnloadBeginAction.Subscribe(this, &LoadingScreenController::OnSceneUnloadBegin);
  scene_changes_ += scene_manager_->SceneLoadDoneAction.Subscribe(this, &LoadingScreenController::OnSceneLoadDone);
  // When the answer is slower than the first map, no load is left that would open the cube.
  if (IsMenuScene(GetEngine().GetScenes().Active().Name()) || scene_manager_->TryGetGameplayScene()) co_return;
  // No map has loaded yet, so there is no picture to shrink: the cube starts closed and goes
  // straight to spinning.
  Reset();
  SetCubeStart();
  StartCubeRotation();
}

void LoadingScreenController::OnSceneUnloadBegin(const std::string& scene_name) {
  if (IsMenuScene(scene_name)) return;
  // Comes before Reset, which switches on the cube's camera and backdrop; taken later, the picture
  // could show them instead of the old map.
  InitializeCaptureBuffer();
  Reset();
  SetCubeEnd();
  ZoomOutCube();
  CloseLid();
}

void LoadingScreenController::OnSceneLoadDone(const std::string& scene_name) {
  // Only noted here; StartCubeRotation acts on it when the lid has closed or the current spin
  // ends.
  if (!IsMenuScene(scene_name)) is_scene_loaded_ = true;
}

void LoadingScreenController::InitializeCaptureBuffer() {
  const glm::ivec2 size = render_->ScreenSize();
  const Sampling pixel_for_pixel{.Mipmaps = false};
  capture_image_->SetTexture(std::make_shared<Texture>(render_->CaptureCameras(size.x, size.y), pixel_for_pixel));
  capture_image_->SetEnabled(true);
}

void LoadingScreenController::Reset() {
  is_scene_loaded_ = false;
  CalculateCamSize();
  cam_->SetEnabled(true);
  // Stopped and cleared first, so that no particles from the last run stay on show.
  stars_->Stop();
  stars_->Clear();
  stars_->Play();
  // A change may begin while the last one is still animating, and its tweens would pull against
  // the new poses.
  StopZoom();
  tween::KillAll(*cube_lid_);
  background_canvas_->SetEnabled(true);
}

// Sets the pose that ZoomOutCube starts from and ZoomInCube ends in.
void LoadingScreenController::SetCubeEnd() {
  cube_parent_transform_->SetLocalPose({0, cube_position_y_end_, 0}, cube_rotation_start_, cube_scale_end_);
  cube_lid_->SetLocalRotation(cube_lid_rotation_open_);
  cam_yaw_transform_->SetLocalRotation(cam_yaw_rotation_end_);
}

void LoadingScreenController::ZoomOutCube() {
  StopZoom();
  const float seconds = zoom_out_anim_duration_;
  tween::MoveLocalY(*cube_parent_transform_, cube_position_start_.y, seconds).WithEase(zoom_out_ease_);
  tween::Scale(*cube_parent_transform_, cube_scale_start_, seconds).WithEase(zoom_out_ease_);
  tween::RotateLocal(*cam_yaw_transform_, cam_yaw_rotation_start_, seconds).WithEase(zoom_out_ease_);
}

// With the defaults the lid starts to move after 0.2 seconds and is shut at 1.2, when the zoom out
// has been over for 0.7 seconds.
void LoadingScreenController::CloseLid() {
  tween::RotateLocal(*cube_lid_, cube_lid_rotation_start_, close_lid_anim_duration_)
      .WithEase(close_lid_ease_)
      .WithDelay(close_lid_anim_delay_)
      .WhenDone([this] { OnCompleteCloseLid(); });
}

void LoadingScreenController::OnCompleteCloseLid() {
  DisposeCaptureBuffer();
  StartCubeRotation();
}

void LoadingScreenController::DisposeCaptureBuffer() {
  capture_image_->SetEnabled(false);
  capture_image_->SetTexture(nullptr);
}

void LoadingScreenController::StartCubeRotation() {
  // Checked only between spins, which are whole turns, so the cube opens from its resting
  // rotation: with spins of 1 second, a load that is done 0.3 seconds into one waits another 0.7.
  if (is_scene_loaded_) {
    OpenLid();
    ZoomInCube();
    return;
  }
  tween::Spin(*cube_parent_transform_, {0, -360 * spins_, 0}, spin_anim_duration_)
      .WithEase(spin_ease_)
      .WhenDone([this] { StartCubeRotation(); });
}

void LoadingScreenController::OpenLid() {
  tween::RotateLocal(*cube_lid_, cube_lid_rotation_open_, open_lid_anim_duration_).WithEase(open_lid_ease_);
}

void LoadingScreenController::ZoomInCube() {
  StopZoom();
  const float seconds = zoom_in_anim_duration_;
  // The delay lets the lid open first: by default the lid takes 1 second, and the zoom starts at 1
  // and ends at 2.
  const auto paced = [this](const Tween& tween) { return tween.WithEase(zoom_in_ease_).WithDelay(zoom_delay_); };
  paced(tween::MoveLocalY(*cube_parent_transform_, cube_position_y_end_, seconds));
  paced(tween::RotateLocal(*cam_yaw_transform_, cam_yaw_rotation_end_, seconds));
  // The three tweens share one delay and duration, so a callback on one of them is enough.
  paced(tween::Scale(*cube_parent_transform_, cube_scale_end_, seconds)).WhenDone([this] { HideElements(); });
}

void LoadingScreenController::HideElements() {
  cam_->SetEnabled(false);
  stars_->Stop();
  stars_->Clear();
  background_canvas_->SetEnabled(false);
  SetCubeStart();
}

void LoadingScreenController::SetCubeStart() {
  cube_parent_transform_->SetLocalPose(cube_position_start_, cube_rotation_start_, cube_scale_start_);
  cube_lid_->SetLocalRotation(cube_lid_rotation_start_);
  cam_yaw_transform_->SetLocalRotation(cam_yaw_rotation_start_);
}

void LoadingScreenController::CalculateCamSize() {
  // Uses the authored size, not the current one, so repeated calls don't build up. A narrower view
  // gets a larger size, which keeps the visible width the same: with an adjustment of 20 and a
  // start size of 5, an aspect of 2 gives 1 and an aspect of 1 gives 2.
  cam_->OrthographicSize = cam_size_adjustment_ / (cam_size_start_ * 2 * cam_->Aspect());
}

void LoadingScreenController::StopZoom() {
  // Spins run on this object too, so they are stopped as well.
  tween::KillAll(*cube_parent_transform_);
  tween::KillAll(*cam_yaw_transform_);
}

namespace {

class LoadingScreenInstaller final : public TemplateInstaller<LoadingScreenController> {};

}  // namespace

void RegisterLoadingScreen(Engine& engine) { engine.Register<LoadingScreenInstaller, LoadingScreenController>(); }

}  // namespace tandemere::client
