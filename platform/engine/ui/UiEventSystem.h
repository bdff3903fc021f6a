#pragma once

#include <map>
#include <vector>

#include "platform/engine/scene/Engine.h"
#include "platform/engine/ui/Pointer.h"

namespace tandemere::engine {

class InputState;
class UiSystem;
struct Screen;
struct Touch;

enum class PressEvent : uint8_t { Down, Up, Click };

/// Turns the frame's touches into the pointer events of Pointer.h, ahead of every component's hooks. It can be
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
