/*
 * Translates the touch processors' started, continued and ended signals into pan, rotate and zoom
 * signals for the cameras. A start stores what the later events are measured against: the first
 * pixel for a pan, the last one for a turn, the first finger distance for a pinch. Pans, turns and
 * zoom updates are held back until the processor has ruled out a tap. The two pan classes differ
 * only in the injected rig that supplies their ground plane and camera.
 */
#include "client/Avatars/Cameras/Gestures.h"

#include "client/Avatars/Cameras/Cameras.h"
#include "client/Play/Input/TouchGestureProcessor.h"
#include "platform/engine/input/InputState.h"

namespace tandemere::client {

void PanGesture::Describe(Fields<PanGesture>& fields) {
  fields.Required("oneFingerTouchGestureProcessor", &PanGesture::one_finger_);
  fields.Required("twoFingersTouchGestureProcessor", &PanGesture::two_fingers_);
}

// Drops the subscriptions to both processors first; otherwise a repeated call would raise each pan
// signal twice.
void PanGesture::UseOneFinger() {
  StopAllListeners();
  ListenTo(*one_finger_);
}

void PanGesture::UseTwoFingers() {
  StopAllListeners();
  ListenTo(*two_fingers_);
}

// The two-finger processor has to be added last, because UseOneFinger clears all earlier
// subscriptions.
void PanGesture::UseOneOrTwoFinger() {
  UseOneFinger();
  ListenTo(*two_fingers_);
}

void PanGesture::ListenTo(TouchGestureProcessor& processor) {
  listening_ += processor.OnGestureStarted.Subscribe(this, &PanGesture::HandleGestureStarted);
  listening_ += processor.OnGestureContinued.Subscribe(this, &PanGesture::HandleGestureContinued);
  listening_ += processor.OnGestureEnded.Subscribe([this] { OnClearPan.Raise(); });
}

void PanGesture::HandleGestureStarted(Vec2 position, float /*magnitude*/) {
  // Keeps the pixel, not the ground point, so that HandleGestureContinued can cast both ends of
  // the drag through the camera as it stands at that moment.
  start_position_ = position;
  OnStartPan.Raise();
}

void PanGesture::HandleGestureContinued(Vec2 position, float /*magnitude*/, bool confirmed_non_tap) {
  // Start minus present, so the camera moves against the finger: grabbed ground at x = 2 with the
  // finger now over x = 5 gives -3.
  if (confirmed_non_tap) OnSetPan.Raise(GroundUnder(start_position_) - GroundUnder(position));
}

Vec3 PanGesture::GroundUnder(Vec2 pixel) const {
  const Ray ray = PrimaryCamera().ScreenToRay(pixel);
  const std::optional<float> distance = Plane::Through(Rig().Position(), kUp).Raycast(ray);
  return distance ? ray.At(*distance) : kZero;
}

void GestureToPan::Describe(Fields<GestureToPan>& fields) {
  fields.Inherit<PanGesture>();
  fields.Injected(&GestureToPan::cam_rig_);
}

const SceneObject& GestureToPan::Rig() const { return cam_rig_->Object(); }

const Camera& GestureToPan::PrimaryCamera() const { return *cam_rig_->PrimaryCamera; }

void _GestureToPan::Describe(Fields<_GestureToPan>& fields) {
  fields.Inherit<PanGesture>();
  fields.Injected(&_GestureToPan::camera_rig_);
}

const SceneObject& _GestureToPan::Rig() const { return camera_rig_->Object(); }

const Camera& _GestureToPan::PrimaryCamera() const { return *camera_rig_->PrimaryCamera; }

void GestureToRotate::Describe(Fields<GestureToRotate>& fields) {
  fields.Required("touchGestureProcessor", &GestureToRotate::processor_);
  fields.Injected(&GestureToRotate::screen_);
}

void GestureToRotate::OnCreate() {
  subscriptions_ += processor_->OnGestureStarted.Subscribe([this](Vec2 position, float) { last_position_ = position; });
  subscriptions_ += processor_->OnGestureContinued.Subscribe(this, &GestureToRotate::HandleGestureContinued);
}

void GestureToRotate::HandleGestureContinued(Vec2 position, float /*magnitude*/, bool confirmed_non_tap) {
  // The exchange stores the new position even before the tap is ruled out. Otherwise the first
  // confirmed event would carry all the movement since the start as one jump.
  const Vec2 moved = position - std::exchange(last_position_, position);
  // Dividing by the screen size makes steps independent of resolution: 270 pixels across a screen
  // 540 wide give 0.5.
  if (confirmed_non_tap) OnRotateBy.Raise(moved / screen_->Size());
}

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
  // Fingers 200 apart that close to 160 give 200 / 160 = 1.25. Both distances must be positive: a
  // present one of 0 would divide by zero, and a first one of 0 gives no ratio to measure by.
  if (confirmed_non_tap && magnitude > 0 && start_magnitude_ > 0) OnZoomUpdate.Raise(start_magnitude_ / magnitude);
}

}  // namespace tandemere::client
