/*
 * Adds drags up into target angles, which OnFrame approaches with a spring before it rebuilds the
 * local rotation from yaw and pitch.
 */
#include "client/Avatars/Cameras/ObjectRotator.h"

#include "client/Play/Input/Gestures.h"

namespace tandemere::client {

void ObjectRotator::Describe(Fields<ObjectRotator>& fields) {
  fields.Authored("enablePitch", &ObjectRotator::EnablePitch);
  fields.Authored("pitchMin", &ObjectRotator::pitch_min_);
  fields.Authored("pitchMax", &ObjectRotator::pitch_max_);
  fields.Authored("enableYaw", &ObjectRotator::EnableYaw);
  fields.Authored("degreesPerScreenHeight", &ObjectRotator::degrees_per_screen_height_);
  fields.Authored("yawSmoothTime", &ObjectRotator::yaw_smooth_time_);
  fields.Authored("pitchSmoothTime", &ObjectRotator::pitch_smooth_time_);
  fields.Injected(&ObjectRotator::gesture_to_rotate_);
}

void ObjectRotator::OnCreate() {
  const Vec3 angles = EulerAngles(Object().LocalRotation());
  // Current and target start equal and the velocity at 0, so the object keeps its authored yaw and
  // pitch until a drag comes.
  yaw_ = {angles.y, angles.y};
  pitch_ = {angles.x, angles.x};
  rotated_ = gesture_to_rotate_->OnRotateBy.Subscribe(this, &ObjectRotator::HandleRotateBy);
}

void ObjectRotator::OnFrame() {
  if (EnableYaw) Smooth(yaw_, yaw_smooth_time_);
  if (EnablePitch) Smooth(pitch_, pitch_smooth_time_);
  // The tilt is applied first and the yaw then turns the tilted object about the vertical, so the
  // figure never leans sideways.
  Object().SetLocalRotation(AngleAxis(yaw_.Current, kUp) * AngleAxis(pitch_.Current, kRight));
}

void ObjectRotator::HandleRotateBy(Vec2 drag) {
  // A disabled rotator drops drags altogether, unlike one with only EnableYaw or EnablePitch off.
  if (!IsEnabled()) return;
  yaw_.Target += drag.x * degrees_per_screen_height_;
  // Clamping the target, not the current angle, means a drag past the limit leaves nothing to undo
  // before the object tilts back.
  pitch_.Target = Clamp(pitch_.Target + drag.y * degrees_per_screen_height_, pitch_min_, pitch_max_);
}

void ObjectRotator::Smooth(SmoothedAngle& angle, float smooth_time) const {
  angle.Current = SpringTowards(angle.Current, angle.Target, angle.Velocity, smooth_time, DeltaTime());
}

}  // namespace tandemere::client
