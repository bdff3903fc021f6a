/*
 * Keeps the magnitude with which a gesture starts and reports later ones as a ratio to it.
 */
#include "client/Play/Input/GestureToZoom.h"

#include "client/Play/Input/TouchGestureProcessor.h"

namespace tandemere::client {

void GestureToZoom::Describe(Fields<GestureToZoom>& fields) {
  fields.Required("touchGestureProcessor", &GestureToZoom::processor_);
}

void GestureToZoom::OnCreate() {
  subscriptions_ += processor_->OnGestureStarted.Subscribe(this, &GestureToZoom::HandleGestureStarted);
  subscriptions_ += processor_->OnGestureContinued.Subscribe(this, &GestureToZoom::HandleGestureContinued);
  subscriptions_ += processor_->OnGestureEnded.Subscribe([this] { OnZoomEnd.Raise(); });
}

void GestureToZoom::HandleGestureStarted(Vec2 /*position*/, float magnitude) {
  start_magnitude_ = magnitude;
  if (magnitude > 0) OnZoomBegin.Raise();
}

void GestureToZoom::HandleGestureContinued(Vec2 /*position*/, float magnitude, bool confirmed_non_tap) {
  // Both magnitudes must be above 0, which also rules out a division by 0. The ratio is to the
  // start, not to the previous step: closing from 200 to 100 gives 2, and staying there gives 2
  // again.
  if (confirmed_non_tap && magnitude > 0 && start_magnitude_ > 0) OnZoomUpdate.Raise(start_magnitude_ / magnitude);
}

}  // namespace tandemere::client
