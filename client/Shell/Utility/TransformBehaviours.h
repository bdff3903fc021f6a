#pragma once

#include "client/Prelude.h"

namespace tandemere::engine {
class Camera;
}

// Components that keep an object turned one way, or turning.
namespace tandemere::client {

/// Copies a camera's rotation: that of "camera", or else the main one's.
class Billboard final : public Component {
 public:
  static void Describe(Fields<Billboard>& fields);

 private:
  void OnEnable() override;
  void OnLate() override;

  Handle<Camera> camera_;
  Handle<Camera> camera_in_use_;
};

/// Takes back whatever its parent has turned since the last frame.
class IgnoreParentRotation final : public Component {
  void OnCreate() override { last_parent_angles_ = ParentAngles(); }
  void OnLate() override;
  Vec3 ParentAngles() const;

  Vec3 last_parent_angles_ = kZero;
};

/// Holds the world rotation "euler".
class LockRotation final : public Component {
 public:
  static void Describe(Fields<LockRotation>& fields) { fields.Authored("euler", &LockRotation::rotation_); }

 private:
  void OnLate() override { Object().SetRotation(rotation_); }

  Quat rotation_ = kIdentity;
};

/// Spins about its own axes, by "rotationSpeed" degrees a second.
class RotateTransform final : public Component {
 public:
  static void Describe(Fields<RotateTransform>& fields) {
    fields.Authored("rotationSpeed", &RotateTransform::rotation_speed_);
  }

 private:
  void OnFrame() override;

  Vec3 rotation_speed_ = kZero;
};

/// Keeps its heading, and loses any tilt.
class StandUp final : public Component {
  void OnLate() override;
};

}  // namespace tandemere::client
