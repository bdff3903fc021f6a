/*
 * Keeps a camera in step with a target: OnCreate finds the object's own camera, OnStart copies the
 * projection kind, and OnLate copies the rest.
 */
#include "client/Avatars/Cameras/CamPropertySyncer.h"

namespace tandemere::client {

void CamPropertySyncer::Describe(Fields<CamPropertySyncer>& fields) {
  fields.Authored("targetCamera", &CamPropertySyncer::target_camera_);
}

void CamPropertySyncer::CopySettings() {
  // OnCreate goes first, as it sets camera_, which the other two write through.
  OnCreate();
  OnStart();
  OnLate();
}

void CamPropertySyncer::OnCreate() {
  if (!target_camera_) {
    SetEnabled(false);
    throw InvalidOperationError("[CamPropertySyncer]: \"targetCamera\" is not set! Disabling component...");
  }
  camera_ = &Object().Require<Camera>();
}

void CamPropertySyncer::OnLate() {
  camera_->SetEnabled(target_camera_->IsEnabled());
  camera_->NearClip = target_camera_->NearClip;
  camera_->FarClip = target_camera_->FarClip;
  camera_->FieldOfView = target_camera_->FieldOfView;
}

}  // namespace tandemere::client
