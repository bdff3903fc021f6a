#pragma once

#include "client/Prelude.h"

namespace tandemere::engine {
class Camera;
struct Screen;
}  // namespace tandemere::engine

namespace tandemere::client {

class CamRig;
class CameraRig;
class TouchGestureProcessor;

/// Turns a drag, at first one of two fingers, into an offset on the level plane through the camera rig.
class PanGesture : public Component {
 public:
  static void Describe(Fields<PanGesture>& fields);

  void UseOneFinger();
  void UseTwoFingers();
  void UseOneOrTwoFinger();
  void StopAllListeners() { listening_.Reset(); }

  Signal<> OnStartPan;
  /// The whole way from the ground under the finger to where it started: added to the camera's position at the start,
  /// it keeps the ground under the finger.
  Signal<Vec3> OnSetPan;
  Signal<> OnClearPan;

 private:
  virtual const SceneObject& Rig() const = 0;
  virtual const Camera& PrimaryCamera() const = 0;

  void OnCreate() override { UseTwoFingers(); }
  void OnDestroy() override { StopAllListeners(); }

  void ListenTo(TouchGestureProcessor& processor);
  void HandleGestureStarted(Vec2 position, float magnitude);
  void HandleGestureContinued(Vec2 position, float magnitude, bool confirmed_non_tap);
  /// Zero for a pixel above the horizon.
  Vec3 GroundUnder(Vec2 pixel) const;

  Handle<TouchGestureProcessor> one_finger_;
  Handle<TouchGestureProcessor> two_fingers_;
  Vec2 start_position_{0};
  Subscriptions listening_;
};

/// The pan of the maps that carry a `CamRig`.
class GestureToPan final : public PanGesture {
 public:
  static void Describe(Fields<GestureToPan>& fields);

 private:
  const SceneObject& Rig() const override;
  const Camera& PrimaryCamera() const override;

  CamRig* cam_rig_ = nullptr;
};

/// The pan of the maps that carry a `CameraRig`.
class _GestureToPan final : public PanGesture {
 public:
  static void Describe(Fields<_GestureToPan>& fields);

 private:
  const SceneObject& Rig() const override;
  const Camera& PrimaryCamera() const override;

  CameraRig* camera_rig_ = nullptr;
};

/// Turns a drag into steps by which to turn something.
class GestureToRotate final : public Component {
 public:
  static void Describe(Fields<GestureToRotate>& fields);

  /// One frame's movement, in screen widths and heights.
  Signal<Vec2> OnRotateBy;

 private:
  void OnCreate() override;
  void OnDestroy() override { subscriptions_.Reset(); }

  void HandleGestureContinued(Vec2 position, float magnitude, bool confirmed_non_tap);

  Handle<TouchGestureProcessor> processor_;
  Screen* screen_ = nullptr;
  Vec2 last_position_{0};
  Subscriptions subscriptions_;
};

/// Turns a pinch into a zoom ratio.
class GestureToZoom final : public Component {
 public:
  static void Describe(Fields<GestureToZoom>& fields);

  Signal<> OnZoomBegin;
  /// The fingers' first distance over their present one: above 1 when they have closed.
  Signal<float> OnZoomUpdate;
  /// At the end of every gesture, also of one that began no zoom.
  Signal<> OnZoomEnd;

 private:
  void OnCreate() override;
  void OnDestroy() override { subscriptions_.Reset(); }

  void HandleGestureStarted(Vec2 position, float magnitude);
  void HandleGestureContinued(Vec2 position, float magnitude, bool confirmed_non_tap);

  Handle<TouchGestureProcessor> processor_;
  float start_magnitude_ = 0;
  Subscriptions subscriptions_;
};

}  // namespace tandemere::client
