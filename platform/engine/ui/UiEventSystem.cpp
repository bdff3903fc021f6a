/*
 * Turns touches and the mouse wheel into hover, press and drag events, once a frame at the pointer
 * stage. For each touch, Follow finds the frontmost object, updates the hover, then presses or
 * drags, and on a lift releases. What a finger pressed, drags and hovers over is kept between
 * frames, so later events go to the objects where they began. It is kept as handles, because any
 * event may destroy an object.
 */
#include "platform/engine/ui/UiEventSystem.h"

#include "platform/core/Log.h"
#include "platform/engine/input/InputState.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/UiSystem.h"

namespace tandemere::engine {
namespace {

// A finger that has moved by this part of the screen's shorter side is dragging.
constexpr float kDragThreshold = 0.015f;

template <class Handler>
std::vector<Handle<Handler>> HandlersOn(const SceneObject* object) {
  std::vector<Handle<Handler>> handlers;
  if (!object) return handlers;
  for (Component* component : object->Components()) {
    auto* handler = dynamic_cast<Handler*>(component);
    // A handler interface is not a component itself, so the handle is made from both.
    if (handler && component->IsActiveAndEnabled()) handlers.emplace_back(handler, *component);
  }
  return handlers;
}

template <class Handler>
SceneObject* NearestHandling(SceneObject* object) {
  while (object && HandlersOn<Handler>(object).empty()) object = object->Parent();
  // Null if no object up to the root has an active handler. Only the nearest object gets the
  // event, not those above it.
  return object;
}

/// A handler may destroy the next one, and its failure must not leave the others pressed for ever.
template <class Handler, class Event, class Argument>
void Deliver(const std::vector<Handle<Handler>>& handlers, Event event, const Argument& argument) {
  for (const Handle<Handler>& handler : handlers) {
    if (handler) core::Guarded([&] { (handler.Get()->*event)(argument); });
  }
}

template <class Handler>
std::vector<Handle<Handler>> Without(std::vector<Handle<Handler>> handlers,
                                     const std::vector<Handle<Handler>>& others) {
  std::erase_if(handlers, [&](Handler* handler) { return std::ranges::count(others, handler, &Handle<Handler>::Get); });
  return handlers;
}

bool IsHit(const UiElement& element, const UiContext& context, Vec2 canvas_point) {
  if (!context.TakesPointer || (context.Clip && !context.Clip->Contains(canvas_point))) return false;
  // An object that is scaled to nothing gives a point that is not a number, which hits nothing.
  const glm::mat2 axes{Vec2(context.ToCanvas[0]), Vec2(context.ToCanvas[1])};
  // Undoes the move and then the turn and scale. With a scale of 2 and an offset of (10, 0),
  // canvas point (30, 0) becomes (10, 0) on the object.
  return element.IsHitAt(glm::inverse(axes) * (canvas_point - Vec2(context.ToCanvas[3])));
}

}  // namespace

UiEventSystem::UiEventSystem(Engine& engine)
    : input_(engine.Get<InputState>()),
      screen_(engine.Get<Screen>()),
      ui_(engine.Get<UiSystem>()),
      update_(engine.At(Stage::Pointer, [this] { Update(); })) {}

std::vector<SceneObject*> UiEventSystem::Raycast(Vec2 pixel) const {
  std::vector<SceneObject*> hits;
  for (const Canvas* canvas : ui_.CanvasesBackToFront()) {
    const std::optional<Vec2> point = canvas->ScreenToLocal(canvas->Object(), pixel);
    if (!point) continue;
    canvas->VisitShown([&](const UiElement& element, const UiContext& context) {
      // An object with several elements is listed once. This needs its elements to be visited one
      // after another.
      const bool listed = !hits.empty() && hits.back() == &element.Object();
      if (!listed && IsHit(element, context, *point)) hits.push_back(&element.Object());
    });
  }
  // Canvases and elements were visited back to front, and callers expect the frontmost first.
  std::ranges::reverse(hits);
  return hits;
}

SceneObject* UiEventSystem::Frontmost(Vec2 pixel) const {
  const std::vector<SceneObject*> hits = Raycast(pixel);
  return hits.empty() ? nullptr : hits.front();
}

bool UiEventSystem::IsPointerOverUi() const {
  // With no touch the mouse is tested on the spot. With one, the answer is that of the first
  // finger at its last update.
  if (input_.Touches().empty()) return Frontmost(input_.MousePosition()) != nullptr;
  return IsFingerOverUi(input_.Touches().front().FingerId);
}

bool UiEventSystem::IsFingerOverUi(int finger) const {
  const auto entry = fingers_.find(finger);
  return entry != fingers_.end() && entry->second.OverUi;
}

void UiEventSystem::Send(SceneObject& object, PressEvent event, const Pointer& pointer) {
  // Indexed by the event's number, so the order must match that of PressEvent.
  constexpr std::array kMethods{&PressHandler::OnPointerDown, &PressHandler::OnPointerUp,
                                &PressHandler::OnPointerClick};
  Deliver(HandlersOn<PressHandler>(NearestHandling<PressHandler>(&object)), kMethods.at(static_cast<size_t>(event)),
          pointer);
}

void UiEventSystem::Update() {
  // A lifted finger keeps its entry until its touch leaves the list, so it can still be asked
  // about in that frame.
  std::erase_if(fingers_, [this](const auto& entry) {
    return std::ranges::count(input_.Touches(), entry.first, &Touch::FingerId) == 0;
  });
  for (const Touch& touch : input_.Touches()) {
    // Replaces the whole entry, so nothing stays from an earlier touch with the same id.
    if (touch.Phase == TouchPhase::Began) fingers_[touch.FingerId] = {.Pointer{touch.FingerId, {}, touch.Position}};
    Follow(fingers_[touch.FingerId], touch);
  }
  if (input_.MouseWheel() != 0) {
    SceneObject* scrolled = NearestHandling<DragHandler>(Frontmost(input_.MousePosition()));
    Deliver(HandlersOn<DragHandler>(scrolled), &DragHandler::OnWheel, input_.MouseWheel());
  }
}

void UiEventSystem::Follow(Finger& finger, const Touch& touch) {
  finger.Pointer.Position = touch.Position;
  // A handle, because the hover events below may destroy the object before it is pressed or
  // released.
  const Handle<SceneObject> under = Frontmost(touch.Position);
  finger.OverUi = under != nullptr;
  Hover(finger, under);
  touch.Phase == TouchPhase::Began ? Press(finger, under) : Drag(finger);
  if (!touch.IsLifted()) return;
  // Only a touch that ended can click. A cancelled one passes null and still gets its up and drag
  // end.
  Release(finger, touch.Phase == TouchPhase::Ended ? under.Get() : nullptr);
  Hover(finger, nullptr);
}

void UiEventSystem::Hover(Finger& finger, SceneObject* object) {
  Handlers<HoverHandler> hovered;
  // Takes in all objects above as well, so moving between two children of a parent sends the
  // parent neither an exit nor an enter.
  for (; object; object = object->Parent()) std::ranges::move(HandlersOn<HoverHandler>(object), back_inserter(hovered));
  const Handlers<HoverHandler> before = std::exchange(finger.Hovered, hovered);
  Deliver(Without(before, hovered), &HoverHandler::OnPointerExit, finger.Pointer);
  Deliver(Without(hovered, before), &HoverHandler::OnPointerEnter, finger.Pointer);
}

void UiEventSystem::Press(Finger& finger, SceneObject* object) {
  // The two may be different objects, such as an item and the scroll area around it.
  finger.PressedObject = NearestHandling<PressHandler>(object);
  finger.DraggedObject = NearestHandling<DragHandler>(object);
  finger.Pressed = HandlersOn<PressHandler>(finger.PressedObject);
  finger.Dragged = HandlersOn<DragHandler>(finger.DraggedObject);
  Deliver(finger.Pressed, &PressHandler::OnPointerDown, finger.Pointer);
}

void UiEventSystem::Drag(Finger& finger) const {
  const Pointer& pointer = finger.Pointer;
  if (!finger.DraggedObject) return;
  if (!finger.Dragging) {
    // On a screen of 540 by 960 this is 0.015 * 540 = 8.1 pixels. Once passed it is not checked
    // again, so coming back to the start doesn't end the drag.
    const float threshold = kDragThreshold * static_cast<float>(std::min(screen_.Width, screen_.Height));
    if (glm::distance(pointer.Position, pointer.PressPosition) < threshold) return;
    finger.Dragging = true;
    // A drag by another object cancels the press. Emptying the list keeps Release from sending a
    // second up or a click. If both are one object, the press goes on.
    if (finger.PressedObject.Get() != finger.DraggedObject.Get()) {
      Deliver(std::exchange(finger.Pressed, {}), &PressHandler::OnPointerUp, pointer);
    }
    Deliver(finger.Dragged, &DragHandler::OnDragBegin, pointer);
  }
  Deliver(finger.Dragged, &DragHandler::OnDrag, pointer);
}

void UiEventSystem::Release(Finger& finger, SceneObject* object) {
  // Worked out before any event is sent, since an up handler may move or destroy the object.
  const bool clicked = object && NearestHandling<PressHandler>(object) == finger.PressedObject.Get();
  Deliver(finger.Pressed, &PressHandler::OnPointerUp, finger.Pointer);
  if (clicked) Deliver(finger.Pressed, &PressHandler::OnPointerClick, finger.Pointer);
  if (finger.Dragging) Deliver(finger.Dragged, &DragHandler::OnDragEnd, finger.Pointer);
}

}  // namespace tandemere::engine
