#pragma once

#include <vector>

#include "client/Prelude.h"
#include "platform/engine/input/InputState.h"
#include "platform/engine/scene/AuthoredEvent.h"
#include "platform/engine/ui/UiEventSystem.h"

namespace tandemere::engine {
class Camera;
class ClientPhysics;
}  // namespace tandemere::engine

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
