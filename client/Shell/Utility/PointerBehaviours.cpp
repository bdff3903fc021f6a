/*
 * Turns touches into events on scene and UI objects. MouseDownResponder polls the input each frame
 * and casts a ray through its camera, while EventBubbler is called by the UI with a press and
 * sends it on to another object under the same pointer.
 */
#include "client/Shell/Utility/PointerBehaviours.h"

#include "platform/core/ScopeExit.h"
#include "platform/engine/physics/ClientPhysics.h"
#include "platform/engine/render/Camera.h"

namespace tandemere::client {

std::vector<Touch> TouchHandler::GetTouches() {
  const std::span<const Touch> touches = Engine::Current().Get<InputState>().Touches();
  return {touches.begin(), touches.end()};
}

Touch TouchHandler::GetActiveTouch() { return GetTouches().at(0); }

bool TouchHandler::IsUIBeingTouched(Vec2 position) {
  return !Engine::Current().Get<UiEventSystem>().Raycast(position).empty();
}

void MouseDownResponder::Describe(Fields<MouseDownResponder>& fields) {
  fields.Required("raycastCamera", &MouseDownResponder::raycast_camera_);
  fields.Authored("onClick", &MouseDownResponder::OnClick);
  fields.Injected(&MouseDownResponder::input_);
  fields.Injected(&MouseDownResponder::physics_);
}

void MouseDownResponder::OnFrame() {
  const std::span<const Touch> touches = input_->Touches();
  // Only the frame in which the touch begins counts, so a held finger doesn't raise the event
  // again.
  if (touches.empty() || touches.front().Phase != TouchPhase::Began) return;
  const std::optional<CastHit> hit = physics_->Raycast(raycast_camera_->ScreenToRay(touches.front().Position));
  // A hit on a child's own object doesn't count.
  if (hit && &hit->Collider->Object() == &Object()) OnClick.Raise();
}

void EventBubbler::BubbleToNextObject(PressEvent event, const Pointer& pointer) {
  // The event comes back here when the next object is a child of this one, or has a bubbler too.
  if (std::exchange(bubbling_, true)) return;
  // Clears the flag even when a handler throws; otherwise this bubbler would swallow every later
  // press.
  const ScopeExit done([this] { bubbling_ = false; });
  const std::vector<SceneObject*> hits = events_->Raycast(pointer.Position);
  const auto next = std::ranges::find_if(hits, [this](const SceneObject* hit) { return hit != &Object(); });
  if (next != hits.end()) UiEventSystem::Send(**next, event, pointer);
}

}  // namespace tandemere::client
