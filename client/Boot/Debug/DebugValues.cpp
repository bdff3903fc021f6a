#include "client/Boot/Debug/DebugValues.h"

#include "client/Avatars/AudioManager/AudioManager.h"
#include "client/Avatars/Cameras/Cameras.h"
#include "client/Avatars/Cameras/VirtualCamController.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/Scenes.h"
#include "platform/engine/ui/Controls.h"
#include "platform/engine/ui/Label.h"

namespace tandemere::client {
namespace {

constexpr float kSmallestVolumeChange = 0.01f;

std::string WithTwoDecimals(float value) { return fmt::format("{:.2f}", value); }

}  // namespace

void ToggleFPS::Describe(Fields<ToggleFPS>& fields) { fields.Required("fpsText", &ToggleFPS::fps_text_); }

void ToggleFPS::Toggle() {
  current_fps_ = current_fps_ == 30 ? 60 : 30;
  Show();
  GetEngine().TargetFrameRate = current_fps_;
}

void ToggleFPS::OnStart() {
  current_fps_ = GetEngine().TargetFrameRate;
  Show();
}

void ToggleFPS::Show() { fps_text_->SetText(current_fps_ > 0 ? std::to_string(current_fps_) : "Auto"); }

void AudioVolumeChange::OnCreate() {
  slider_ = Object().Get<UiSlider>();
  if (slider_) {
    slider_->SetValue(audio_->MainVolume());
  } else {
    SetEnabled(false);
  }
}

void AudioVolumeChange::OnLate() {
  if (std::abs(slider_->Value() - previous_volume_) <= kSmallestVolumeChange) return;
  previous_volume_ = slider_->Value();
  audio_->SetMainVolume(previous_volume_);
}

void AudioVolumeCurrent::Describe(Fields<AudioVolumeCurrent>& fields) {
  fields.Required("text", &AudioVolumeCurrent::text_);
  fields.Injected(&AudioVolumeCurrent::audio_);
}

void AudioVolumeCurrent::OnLate() { text_->SetText(WithTwoDecimals(audio_->MainVolume())); }

void CamDistanceChange::Describe(Fields<CamDistanceChange>& fields) {
  fields.Required("camSlider", &CamDistanceChange::cam_slider_);
  fields.Required("camDistanceText", &CamDistanceChange::cam_distance_text_);
  fields.Injected(&CamDistanceChange::scenes_);
}

void CamDistanceChange::OnValueChange(float value) {
  FindCameras();
  if (follow_camera_) {
    follow_camera_->SetCameraDistanceShift(value);
    cam_distance_text_->SetText(WithTwoDecimals(value));
  }
  for (InteractableCameraChange* camera : *area_cameras_) {
    if (camera) camera->SetCameraDistanceShift(value);
  }
}

void CamDistanceChange::ListMethods(Methods& methods) {
  methods.Add("OnValueChange", this, &CamDistanceChange::OnValueChange);
}

void CamDistanceChange::OnStart() {
  active_scene_ = scenes_->ActiveChanged.Subscribe([this](Scene&) { OnActiveSceneChanged(); });
}

void CamDistanceChange::OnActiveSceneChanged() {
  // The slider goes first, since its change event fills the caches.
  cam_slider_->SetValue(0);
  cam_distance_text_->SetText(WithTwoDecimals(0));
  follow_camera_ = nullptr;
  area_cameras_.reset();
}

void CamDistanceChange::FindCameras() {
  for (const Scene* scene : scenes_->Open()) {
    if (!follow_camera_) follow_camera_ = scene->FindComponent<VirtualCamController>();
  }
  if (area_cameras_) return;
  area_cameras_.emplace();
  for (const SceneObject* root : scenes_->Active().Roots()) {
    for (auto* camera : root->GetAllInChildren<InteractableCameraChange>(Search::IncludeInactive)) {
      area_cameras_->push_back(camera);
    }
  }
}

}  // namespace tandemere::client
