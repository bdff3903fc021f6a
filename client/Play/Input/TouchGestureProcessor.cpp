/*
 * Reduces the touches and the mouse to at most one sample a frame, and runs a small state machine
 * on it. A sample starts or continues a gesture, a frame without one ends it, and short, still
 * gestures are counted as taps until a pause confirms the series. in_gesture_ says that fingers
 * are being followed, while is_gesture_valid_ says that listeners hear of it, so a touch that
 * began on the UI is tracked in silence.
 */
#include "client/Play/Input/TouchGestureProcessor.h"

#include <array>
#include <span>
#include <utility>

#include "client/Play/Input/InputManager.h"
#include "platform/engine/input/InputState.h"
#include "platform/engine/ui/UiEventSystem.h"

namespace tandemere::client {

void TouchGestureProcessor::Describe(Fields<TouchGestureProcessor>& fields) {
  fields.Required("touchCount", &TouchGestureProcessor::touch_count_);
  fields.Authored("debugKey", &TouchGestureProcessor::debug_key_);
  fields.Authored("debugMouseButton", &TouchGestureProcessor::debug_mouse_button_);
  fields.Injected(&TouchGestureProcessor::input_system_);
  fields.Injected(&TouchGestureProcessor::input_);
  fields.Injected(&TouchGestureProcessor::event_system_);
  fields.Injected(&TouchGestureProcessor::screen_);
}

void TouchGestureProcessor::SetInputActive(bool active) {
  // This has to come before Reset, which clears is_gesture_valid_ and with it the knowledge that
  // listeners are owed an end.
  if (in_gesture_ && is_gesture_valid_ && !active) OnGestureEnded.Raise();
  SetEnabled(active);
  Reset();
}

// in_gesture_ is left alone on purpose: if it were cleared, a finger still down would start a new
// gesture in the next frame.
void TouchGestureProcessor::Reset() {
  is_gesture_valid_ = confirmed_non_tap_ = false;
  tap_count_ = 0;
  touch_timer_ = no_touch_timer_ = 0;
}

void TouchGestureProcessor::OnCreate() {
  if (touch_count_ == 1) input_->SetTouchesActAsMouse(false);
  // A screen of 1920 by 1080 gives 10.8 pixels, stored as 116.64 to compare with squared
  // distances. It is worked out once, so a later change of screen size doesn't alter it.
  const float threshold = static_cast<float>(std::min(screen_->Width, screen_->Height)) * kDragThreshold;
  drag_threshold_squared_ = threshold * threshold;
}

void TouchGestureProcessor::OnFrame() {
  const int fingers = input_system_->TotalTouchCount();
  if (const std::optional<Sample> sample = TakeSample(fingers)) {
    in_gesture_ ? ContinueGesture(*sample) : StartGesture(*sample);
    return;
  }
  // Too many fingers also end the gesture, but then it can't count as a tap.
  if (in_gesture_) EndGesture(fingers > touch_count_);
  ConfirmTapsWhenDue();
}

std::optional<TouchGestureProcessor::Sample> TouchGestureProcessor::TakeSample(int fingers) const {
  std::optional<Sample> sample;
  if (fingers == touch_count_) sample = MeasureFingers();
  const bool key_held = debug_key_ == Key::None || input_->IsKeyHeld(debug_key_);
  if (key_held && input_->IsMouseButtonHeld(debug_mouse_button_)) {
    // The mouse overrides the fingers' position but keeps their magnitude, or 0 if there are none.
    sample = Sample{input_->MousePosition(), sample ? sample->Magnitude : 0};
  }
  return sample;
}

TouchGestureProcessor::Sample TouchGestureProcessor::MeasureFingers() const {
  Sample sample;
  if (touch_count_ < 1) return sample;
  // A finger that holds a control, such as the jump button, is no part of the gesture, wherever it is in the list.
  std::array<Vec2, kMostFingers> positions;
  size_t count = 0;
  for (const Touch& touch : input_->Touches()) {
    if (count == positions.size() || std::cmp_equal(count, touch_count_)) break;
    if (!input_system_->IsClaimed(touch.FingerId)) positions.at(count++) = touch.Position;
  }
  const std::span<const Vec2> fingers(positions.data(), count);
  // The mean must be complete before distances are taken from it. Fingers at (100, 200) and (300,
  // 200) give a mean of (200, 200) and a magnitude of 200. With no unclaimed finger neither loop
  // runs, so nothing is divided by 0.
  for (const Vec2 position : fingers) sample.Position += position / static_cast<float>(count);
  for (const Vec2 position : fingers) sample.Magnitude += glm::distance(position, sample.Position);
  return sample;
}

bool TouchGestureProcessor::IsOverUi() const {
  for (const Touch& touch : input_->Touches()) {
    if (!input_system_->IsClaimed(touch.FingerId)) return event_system_->IsFingerOverUi(touch.FingerId);
  }
  return event_system_->IsPointerOverUi();
}

void TouchGestureProcessor::StartGesture(Sample sample) {
  in_gesture_ = true;
  // Kept after the gesture ends, because OnTapConfirmed reports it. tap_count_ isn't cleared here,
  // so a second tap can add to the first.
  start_position_ = sample.Position;
  confirmed_non_tap_ = false;
  touch_timer_ = 0;
  is_gesture_valid_ = !IsOverUi();
  if (is_gesture_valid_) OnGestureStarted.Raise(sample.Position, sample.Magnitude);
}

void TouchGestureProcessor::ContinueGesture(Sample sample) {
  touch_timer_ += DeltaTime();
  if (touch_timer_ > kHeldTime || SquaredLength(sample.Position - start_position_) > drag_threshold_squared_) {
    // Stays set until the next gesture, even if the finger returns to its start. Earlier taps of
    // the series are dropped too.
    confirmed_non_tap_ = true;
    tap_count_ = 0;
  }
  if (is_gesture_valid_) OnGestureContinued.Raise(sample.Position, sample.Magnitude, confirmed_non_tap_);
}

void TouchGestureProcessor::EndGesture(bool finger_added) {
  // The state settles first, so that a handler that throws or switches the input off doesn't end the gesture twice.
  in_gesture_ = false;
  const bool was_valid = std::exchange(is_gesture_valid_, false);
  no_touch_timer_ = 0;
  if (finger_added || !was_valid) {
    tap_count_ = 0;
  } else if (!confirmed_non_tap_) {
    ++tap_count_;
  }
  if (was_valid) OnGestureEnded.Raise();
}

void TouchGestureProcessor::ConfirmTapsWhenDue() {
  if (tap_count_ == 0) return;
  // Runs in frames without a sample, so the pause isn't counted while a finger is down. Two quick
  // taps less than 0.15 seconds apart are reported once, with a count of 2.
  no_touch_timer_ += DeltaTime();
  if (no_touch_timer_ <= kTapCooldown) return;
  no_touch_timer_ = 0;
  OnTapConfirmed.Raise(std::exchange(tap_count_, 0), start_position_);
}

}  // namespace tandemere::client
