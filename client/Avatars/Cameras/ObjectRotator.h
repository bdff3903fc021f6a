#pragma once

#include "client/Prelude.h"

namespace tandemere::client {

class GestureToRotate;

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

}  // namespace tandemere::client
