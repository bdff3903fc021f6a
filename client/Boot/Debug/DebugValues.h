#pragma once

#include <optional>
#include <vector>

#include "client/Prelude.h"
#include "platform/engine/scene/AuthoredEvent.h"

namespace tandemere::engine {
class Scenes;
class UiSlider;
class UiText;
}  // namespace tandemere::engine

// The debug overlay's controls that show and change a value.
namespace tandemere::client {

class AudioManager;
class InteractableCameraChange;
class VirtualCamController;

/// Switches the target frame rate between 30 and 60.
class ToggleFPS final : public Component, public EventTarget {
 public:
  static void Describe(Fields<ToggleFPS>& fields);

  void Toggle();

 private:
  void ListMethods(Methods& methods) override { methods.Add("Toggle", this, &ToggleFPS::Toggle); }
  void OnStart() override;
  void Show();

  Handle<UiText> fps_text_;
  int current_fps_ = 0;
};

/// Sets the main volume from the slider on its object.
class AudioVolumeChange final : public Component {
 public:
  static void Describe(Fields<AudioVolumeChange>& fields) { fields.Injected(&AudioVolumeChange::audio_); }

 private:
  void OnCreate() override;
  void OnLate() override;

  AudioManager* audio_ = nullptr;
  Handle<UiSlider> slider_;
  float previous_volume_ = 0;
};

/// Shows the main volume.
class AudioVolumeCurrent final : public Component {
 public:
  static void Describe(Fields<AudioVolumeCurrent>& fields);

 private:
  void OnLate() override;

  Handle<UiText> text_;
  AudioManager* audio_ = nullptr;
};

/// Moves the space's cameras nearer or further, until the active scene changes.
class CamDistanceChange final : public Component, public EventTarget {
 public:
  static void Describe(Fields<CamDistanceChange>& fields);

  void OnValueChange(float value);

 private:
  void ListMethods(Methods& methods) override;
  void OnStart() override;
  void OnDestroy() override { active_scene_.Reset(); }
  void OnActiveSceneChanged();
  void FindCameras();

  Handle<UiSlider> cam_slider_;
  Handle<UiText> cam_distance_text_;
  Scenes* scenes_ = nullptr;
  Handle<VirtualCamController> follow_camera_;
  /// Absent until they have been looked for.
  std::optional<std::vector<Handle<InteractableCameraChange>>> area_cameras_;
  Subscription active_scene_;
};

}  // namespace tandemere::client
