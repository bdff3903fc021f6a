#include "client/Shell/Utility/TransformBehaviours.h"

#include "platform/engine/render/Camera.h"

namespace tandemere::client {

void Billboard::Describe(Fields<Billboard>& fields) { fields.Authored("camera", &Billboard::camera_); }

void Billboard::OnEnable() { camera_in_use_ = camera_ ? camera_.Get() : Camera::Main(); }

void Billboard::OnLate() {
  // A scene's own camera is off until the scene has loaded, so the choice made on enabling may have to be made again.
  if (!camera_in_use_ || !camera_in_use_->IsActiveAndEnabled()) OnEnable();
  if (camera_in_use_) Object().SetRotation(camera_in_use_->Object().Rotation());
}

void IgnoreParentRotation::OnLate() {
  const Vec3 parent_angles = ParentAngles();
  Object().SetRotation(Euler(last_parent_angles_ - parent_angles + EulerAngles(Object().Rotation())));
  last_parent_angles_ = parent_angles;
}

Vec3 IgnoreParentRotation::ParentAngles() const { return EulerAngles(Require(Object().Parent(), "parent").Rotation()); }

void RotateTransform::OnFrame() {
  Object().SetLocalRotation(glm::normalize(Object().LocalRotation() * Euler(rotation_speed_ * DeltaTime())));
}

void StandUp::OnLate() { Object().SetRotation(LookRotation(ProjectOnPlane(Object().Forward(), kUp))); }

}  // namespace tandemere::client
