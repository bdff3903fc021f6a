/*
 * Queues input events and applies them at the input stage of each frame. The Inject methods append
 * events, leaving out those with an unusable key, button or position; BeginFrame clears what
 * belonged to the last frame, then applies events in order until one returns false. A key or
 * button changes at most once per frame, so a quick tap shows as held in one frame and released in
 * the next. Mouse button 0 also drives a touch of its own, and touches can in turn act as the
 * mouse.
 */
#include "platform/engine/input/InputState.h"

#include <SDL_clipboard.h>
#include <SDL_error.h>
#include <algorithm>
#include <cmath>

#include "platform/core/Errors.h"

namespace tandemere::engine {

void CopyToClipboard(const std::string& text) {
  if (SDL_SetClipboardText(text.c_str()) != 0) {
    throw core::InvalidOperationError(std::string("There is no clipboard: ") + SDL_GetError());
  }
}

namespace {

bool IsFinite(Vec2 position) { return std::isfinite(position.x) && std::isfinite(position.y); }

bool IsMouseButton(int button) { return button >= 0 && button < InputState::kMouseButtons; }

/// Sets one bit unless it has already changed in this frame.
template <size_t N>
bool SetOncePerFrame(std::bitset<N>& held, std::bitset<N>& changed, size_t index, bool down) {
  // An event that changes nothing, such as a key repeat, counts as done and doesn't hold up the
  // queue.
  if (held[index] == down) return true;
  if (changed[index]) return false;
  held[index] = down;
  changed[index] = true;
  return true;
}

}  // namespace

InputState::InputState(Engine& engine) {
  subscriptions_ += engine.At(Stage::Input, [this] { BeginFrame(); });
  // A finger that lifts while the app is away is never reported.
  subscriptions_ += engine.Paused.Subscribe([this](bool paused) {
    // This is queued like other events, so it takes effect at the next input stage, after those
    // already waiting.
    if (paused) InjectReleaseAll();
  });
}

bool InputState::IsAnyKeyHeld(std::span<const Key> keys) const {
  return std::ranges::any_of(keys, [this](Key key) { return IsKeyHeld(key); });
}

const Touch* InputState::TouchActingAsMouse() const {
  // New touches are appended, so the front one is the finger that landed first.
  return touches_act_as_mouse_ && !touches_.empty() ? &touches_.front() : nullptr;
}

Vec2 InputState::MousePosition() const {
  const Touch* touch = TouchActingAsMouse();
  return touch ? touch->Position : mouse_position_;
}

bool InputState::IsMouseButtonHeld(int button) const {
  const Touch* touch = TouchActingAsMouse();
  // A finger that lifted in this frame still gives the mouse position, but no longer holds the
  // button.
  if (button == 0 && touch && !touch->IsLifted()) return true;
  return IsMouseButton(button) && buttons_[static_cast<size_t>(button)];
}

void InputState::InjectTouch(int finger, TouchAction action, Vec2 position) {
  if (IsFinite(position)) pending_.emplace_back(TouchEvent{finger, action, position});
}

void InputState::InjectKey(Key key, bool down) {
  if (key != Key::None) pending_.emplace_back(KeyEvent{key, down});
}

void InputState::InjectMouseMove(Vec2 position) {
  if (IsFinite(position)) pending_.emplace_back(MouseMoveEvent{position});
}

void InputState::InjectMouseButton(int button, bool down) {
  if (IsMouseButton(button)) pending_.emplace_back(MouseButtonEvent{button, down});
}

void InputState::InjectMouseWheel(float notches) { pending_.emplace_back(WheelEvent{notches}); }

void InputState::InjectText(std::string text) { pending_.emplace_back(TextEvent{std::move(text)}); }

void InputState::InjectReleaseAll() { pending_.emplace_back(ReleaseAllEvent{}); }

void InputState::BeginFrame() {
  // Lifted touches stay until here so that the frame in which they ended can still see them.
  std::erase_if(touches_, [](const Touch& touch) { return touch.IsLifted(); });
  for (Touch& touch : touches_) {
    touch.Phase = TouchPhase::Stationary;
    touch.Delta = Vec2(0);
  }
  changed_keys_.reset();
  changed_buttons_.reset();
  wheel_ = 0;
  typed_.clear();

  // The first event that has to wait holds back the rest, which keeps them in order.
  const auto apply = [this](const auto& event) { return Apply(event); };
  while (!pending_.empty() && std::visit(apply, pending_.front())) pending_.pop_front();
}

bool InputState::Apply(const TouchEvent& event) {
  const auto touch = std::ranges::find(touches_, event.Finger, &Touch::FingerId);
  if (touch == touches_.end()) {
    if (event.Action == TouchAction::Down) touches_.push_back({.FingerId = event.Finger, .Position = event.Position});
    // Moves and lifts of an unknown finger, such as one cancelled and removed earlier, are
    // dropped.
    return true;
  }
  // A touch that began has to be seen for a frame before anything else happens to it, and a lifted
  // one has to be removed before the same finger can land again.
  if (touch->Phase == TouchPhase::Began || touch->IsLifted()) return false;

  // Moves within a frame add up: from 0 to 3 and then to 5 gives a delta of 5.
  touch->Delta += event.Position - touch->Position;
  touch->Position = event.Position;
  if (touch->Delta != Vec2(0)) touch->Phase = TouchPhase::Moved;
  if (event.Action == TouchAction::Up) touch->Phase = TouchPhase::Ended;
  if (event.Action == TouchAction::Cancel) touch->Phase = TouchPhase::Canceled;
  return true;
}

bool InputState::Apply(const KeyEvent& event) {
  return SetOncePerFrame(keys_, changed_keys_, Index(event.Code), event.Down);
}

bool InputState::Apply(const MouseMoveEvent& event) {
  // Returning before the mouse position changes leaves the event whole for another try next frame.
  if (buttons_[0] && !Apply(TouchEvent{kMouseFinger, TouchAction::Move, event.Position})) return false;
  mouse_position_ = event.Position;
  return true;
}

bool InputState::Apply(const MouseButtonEvent& event) {
  const TouchAction action = event.Down ? TouchAction::Down : TouchAction::Up;
  // The touch lands or lifts at the last applied mouse position, so earlier moves must be applied
  // first.
  if (event.Button == 0 && !Apply(TouchEvent{kMouseFinger, action, mouse_position_})) return false;
  return SetOncePerFrame(buttons_, changed_buttons_, static_cast<size_t>(event.Button), event.Down);
}

bool InputState::Apply(const WheelEvent& event) {
  wheel_ += event.Notches;
  return true;
}

bool InputState::Apply(const TextEvent& event) {
  typed_ += event.Text;
  return true;
}

bool InputState::Apply(const ReleaseAllEvent&) {
  for (Touch& touch : touches_) {
    if (!touch.IsLifted()) touch.Phase = TouchPhase::Canceled;
  }
  // Held states are cleared without the once-a-frame rule, so this event never waits.
  keys_.reset();
  buttons_.reset();
  return true;
}

void RegisterInput(Engine& engine) {
  engine.Get<Screen>();
  engine.Get<InputState>();
}

}  // namespace tandemere::engine
