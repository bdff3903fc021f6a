#pragma once

#include "client/Play/Input/SimInputProvider.h"

namespace tandemere::engine {
class UiImage;
}  // namespace tandemere::engine

namespace tandemere::runner {
class EventDispatcher;
}  // namespace tandemere::runner

namespace tandemere::client {

class CamRig;
class CameraRig;
class GestureToActionQuickSelector;
class LocalUserActionController;
class TouchGestureProcessor;

/// A stick that appears where one finger lands, and walks the way that finger is dragged. It sits on an overlay canvas,
/// on an object with a `UiGroup`. Subclasses say when it may steer.
class VirtualStick : public Component {
 public:
  /// After the gestures, and before the simulation asks for this frame's input.
  static constexpr int kOrder = -10;

  static void Describe(Fields<VirtualStick>& fields);

  /// The world's (x, z), of length 1 at most: in every frame of a push, and zero at its end.
  Signal<Vec2> OnInputDirectionChanged;

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  virtual void HandleGestureContinued(Vec2 position, bool confirmed_non_tap) = 0;

  void PushTo(Vec2 pixel, const Camera& camera);
  void ResetStick();
  void SetVisible(bool visible);
  /// Hands the direction to the simulation.
  void Steer() { steering_.Write(*input_provider_, world_input_); }

  /// The deflection, from 0 to 1, beyond which the base shrinks.
  float mid_point_ = 0.5f;

 private:
  void OnEnable() override { HideImages(); }

  void HandleGestureStarted(Vec2 position, float magnitude);
  void ShowDeflection(float deflection);
  void HideImages();

  Handle<TouchGestureProcessor> processor_;
  Handle<UiImage> stick_top_;
  Handle<UiImage> stick_base_;
  /// Optional: shows where a thumb can rest, while the stick itself doesn't show.
  Handle<SceneObject> resting_hint_;
  /// The base's scale at full deflection.
  float stretch_base_scale_ = 0.5f;
  /// About how many full deflections fit across the screen, from 1 to 8.
  float tightness_ = 4.5f;

  SimInputProvider* input_provider_ = nullptr;
  Color top_color_;
  Color base_color_;
  Vec2 world_input_{0};
  Steering steering_;
  Subscriptions gestures_;
};

/// The stick of the maps with one character for each player. A tap doesn't move it, it gives way to the emote wheel,
/// and it hides while the user may not move.
class DirectionVirtualStick final : public VirtualStick {
 public:
  static void Describe(Fields<DirectionVirtualStick>& fields);

 private:
  void OnFrame() override;
  void HandleGestureContinued(Vec2 position, bool confirmed_non_tap) override;

  Handle<GestureToActionQuickSelector> action_quick_selector_;
  CamRig* cam_rig_ = nullptr;
  LocalUserActionController* action_controller_ = nullptr;
};

/// The stick of the player-controller maps, which is locked while the local player controls no entity.
class _DirectionVirtualStick final : public VirtualStick {
 public:
  static void Describe(Fields<_DirectionVirtualStick>& fields);

  /// A locked stick is hidden and doesn't steer.
  void SetLocked(bool locked);

 private:
  void OnCreate() override;
  void OnDestroy() override;
  void OnFrame() override;
  void HandleGestureContinued(Vec2 position, bool confirmed_non_tap) override;

  CameraRig* camera_rig_ = nullptr;
  runner::EventDispatcher* events_ = nullptr;
  bool locked_ = true;
  Subscriptions subscriptions_;
};

}  // namespace tandemere::client
