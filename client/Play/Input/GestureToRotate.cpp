/*
 * Remembers the last touch position and raises the difference from it as a fraction of the
 * screen's size.
 */
#include "client/Play/Input/GestureToRotate.h"

#include "client/Play/Input/TouchGestureProcessor.h"
#include "platform/engine/input/Screen.h"

namespace tandemere::client {

void GestureToRotate::Describe(Fields<GestureToRotate>& fields) {
  fields.Required("touchGestureProcessor", &GestureToRotate::processor_);
  fields.Injected(&GestureToRotate::screen_);
}

void GestureToRotate::OnCreate() {
  subscriptions_ += processor_->OnGestureStarted.Subscribe([this](Vec2 position, float) { last_position_ = position; });
  subscriptions_ += processor_->OnGestureContinued.Subscribe(this, &GestureToRotate::HandleGestureContinued);
}

void GestureToRotate::HandleGestureContinued(Vec2 position, float /*magnitude*/, bool confirmed_non_tap) {
  // The last position moves on even while the gesture may still be a tap, so the first step raised
  // holds no built-up jump. On a 1000 by 2000 screen, moving (10, 20) gives (0.01, 0.01).
  const Vec2 moved = position - std::exchange(last_position_, position);
  if (confirmed_non_tap) OnRotateBy.Raise(moved / screen_->Size());
}

}  // namespace tandemere::client
