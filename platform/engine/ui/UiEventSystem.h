#pragma once

#include <map>
#include <vector>

#include "platform/engine/math/Math.h"
#include "platform/engine/scene/Engine.h"

// A component takes pointer events by also deriving from one of the handlers here. An event goes to the nearest object,
// from the one under the finger upwards, that has an enabled handler of its kind, and there to all of them.
namespace tandemere::engine {

/// A finger as the UI sees it. Positions are pixels from the screen's bottom left.
struct Pointer {
  int FingerId = 0;
  Vec2 Position{0};
  Vec2 PressPosition{0};
};

/// Makes the graphics of its object, and of those below it, stop fingers.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
};

class PressHandler : public virtual PointerHandler {
 public:
  /// Arrives before that frame's component hooks.
  virtual void OnPointerDown(const Pointer&) {}
  /// Follows every down, wherever the finger lifts and even if the object has been hidden since. It also comes, with no
  /// click, when a list around the object starts to scroll.
  virtual void OnPointerUp(const Pointer&) {}
  /// After the up, if the finger lifted on the object that it pressed.
  virtual void OnPointerClick(const Pointer&) {}
};

/// Unlike the others, these events go to every object above the one under the finger too.
class HoverHandler : public virtual PointerHandler {
 public:
  /// When a finger lands on it or slides onto it, or it appears under a finger.
  virtual void OnPointerEnter(const Pointer&) {}
  /// When that finger leaves it or lifts.
  virtual void OnPointerExit(const Pointer&) {}
};

class DragHandler : public virtual PointerHandler {
 public:
  /// Once the finger has moved a little from where it landed.
  virtual void OnDragBegin(const Pointer&) {}
  /// Every frame from then on.
  virtual void OnDrag(const Pointer&) {}
  virtual void OnDragEnd(const Pointer&) {}
  /// The mouse wheel turned above it; positive is away from the user.
  virtual void OnWheel(float /*notches*/) {}
};

}  // namespace tandemere::engine

namespace tandemere::engine {

class InputState;
class UiSystem;
struct Screen;
struct Touch;

enum class PressEvent : uint8_t { Down, Up, Click };

/// Turns the frame's touches into the pointer events above, ahead of every component's hooks. It can be
/// injected.
class UiEventSystem final : public Module {
 public:
  explicit UiEventSystem(Engine& engine);

  /// The UI objects that stop a finger at a pixel, the frontmost first.
  std::vector<SceneObject*> Raycast(Vec2 pixel) const;
  /// Whether the first finger is on the UI in this frame; without fingers, whether the mouse is.
  bool IsPointerOverUi() const;
  /// Whether that finger is on the UI in this frame.
  bool IsFingerOverUi(int finger) const;
  /// Delivers an event to `object` or the nearest above it that handles presses.
  static void Send(SceneObject& object, PressEvent event, const Pointer& pointer);

 private:
  template <class Handler>
  using Handlers = std::vector<Handle<Handler>>;

  struct Finger {
    engine::Pointer Pointer;
    bool OverUi = false;
    bool Dragging = false;
    Handle<SceneObject> PressedObject;
    Handle<SceneObject> DraggedObject;
    Handlers<PressHandler> Pressed;
    Handlers<DragHandler> Dragged;
    Handlers<HoverHandler> Hovered;
  };

  void Update();
  void Follow(Finger& finger, const Touch& touch);
  SceneObject* Frontmost(Vec2 pixel) const;
  static void Hover(Finger& finger, SceneObject* object);
  static void Press(Finger& finger, SceneObject* object);
  void Drag(Finger& finger) const;
  static void Release(Finger& finger, SceneObject* object);

  const InputState& input_;
  const Screen& screen_;
  UiSystem& ui_;
  std::map<int, Finger> fingers_;
  Subscription update_;
};

}  // namespace tandemere::engine
