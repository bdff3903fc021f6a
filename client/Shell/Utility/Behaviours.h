#pragma once

#include <memory>
#include <string>
#include <vector>

#include "client/Prelude.h"
#include "platform/engine/animation/AnimatorController.h"
#include "platform/engine/input/InputState.h"
#include "platform/engine/scene/AuthoredEvent.h"
#include "platform/engine/ui/UiEventSystem.h"

namespace tandemere::engine {
class Camera;
class Canvas;
class ClientPhysics;
class Material;
struct Screen;
class UiRect;
}  // namespace tandemere::engine

// Small components that content puts on objects, each for one job, in groups by what they act on.

// Components that do one thing when their object is created.
namespace tandemere::client {

/// Changes a colour of a shared material, and so of everything that uses it, for as long as it exists.
class SetMaterialColour final : public Component {
 public:
  static void Describe(Fields<SetMaterialColour>& fields);

 private:
  void OnCreate() override;
  void OnDestroy() override;

  std::shared_ptr<Material> material_;
  std::string parameter_;
  Color colour_;
  Color found_colour_;
};

/// Has its object's world canvas touched through the main camera.
class SetWorldCanvasCamToMain final : public Component {
  void OnCreate() override;
};

class DisableOnAwake final : public Component {
  void OnCreate() override { Object().SetActive(false); }
};

}  // namespace tandemere::client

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

namespace tandemere::client {

/// The current engine's fingers, for code that has nothing injected.
namespace TouchHandler {

std::vector<Touch> GetTouches();
/// The first finger. Throws when there is none.
Touch GetActiveTouch();
bool IsUIBeingTouched(Vec2 position);

}  // namespace TouchHandler

/// Raises an event when the first finger lands on a collider of its object.
class MouseDownResponder final : public Component {
 public:
  static void Describe(Fields<MouseDownResponder>& fields);

  AuthoredEvent<> OnClick;

 private:
  void OnFrame() override;

  Handle<Camera> raycast_camera_;
  InputState* input_ = nullptr;
  ClientPhysics* physics_ = nullptr;
};

/// Passes the presses on its object on to the UI object behind it.
class EventBubbler final : public Component, public PressHandler {
 public:
  static void Describe(Fields<EventBubbler>& fields) { fields.Injected(&EventBubbler::events_); }

  void OnPointerDown(const Pointer& pointer) override { BubbleToNextObject(PressEvent::Down, pointer); }
  void OnPointerUp(const Pointer& pointer) override { BubbleToNextObject(PressEvent::Up, pointer); }
  void OnPointerClick(const Pointer& pointer) override { BubbleToNextObject(PressEvent::Click, pointer); }

 private:
  void BubbleToNextObject(PressEvent event, const Pointer& pointer);

  UiEventSystem* events_ = nullptr;
  bool bubbling_ = false;
};

}  // namespace tandemere::client

// Behaviours for the states of animator controllers.
namespace tandemere::client {

/// Eases a layer's weight towards a target while its state plays.
class ControlLayerWeight final : public StateBehaviour {
 public:
  static void Describe(Fields<ControlLayerWeight>& fields);
  void OnStateUpdate(Animator& animator, float seconds) override;

 private:
  int layer_num_ = 1;
  float weight_target_ = 1;
  float smooth_time_ = 0.3f;
  float velocity_ = 0;
};

/// Clears a trigger when its state is entered.
class ResetTrigger final : public StateBehaviour {
 public:
  static void Describe(Fields<ResetTrigger>& fields) { fields.Required("paramName", &ResetTrigger::param_name_); }
  void OnStateEnter(Animator& animator) override;

 private:
  std::string param_name_;
};

/// Draws an integer parameter, from "minValue" up to but excluding "maxValue", when its state is entered.
class SetRandomInt final : public StateBehaviour {
 public:
  static void Describe(Fields<SetRandomInt>& fields);
  void OnStateEnter(Animator& animator) override;

 private:
  std::string param_name_;
  int min_value_ = 0;
  int max_value_ = 10;
};

}  // namespace tandemere::client

namespace tandemere::client {

/// Lifts its rectangle while the on-screen keyboard would cover it. It owns the rectangle's anchored position.
class KeyboardAvoidingContainer final : public Component {
 public:
  static void Describe(Fields<KeyboardAvoidingContainer>& fields);

  /// In pixels, as the host has described the screen.
  float GetKeyboardSize() const;
  /// In pixels from the screen's top left, with y growing downwards.
  Rect GetScreenRect(const UiRect& rect_transform, const Canvas& canvas) const;

 private:
  void OnCreate() override;
  void OnLate() override;

  /// By default the one that draws it.
  Handle<Canvas> canvas_;
  Handle<UiRect> rect_transform_;
  Screen* screen_ = nullptr;
};

}  // namespace tandemere::client
