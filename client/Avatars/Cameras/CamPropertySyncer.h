#pragma once

#include "client/Prelude.h"
#include "platform/engine/render/Camera.h"

namespace tandemere::client {

/// Keeps the lens of its object's camera, and whether that is enabled, the same as another camera's.
class CamPropertySyncer final : public Component {
 public:
  static void Describe(Fields<CamPropertySyncer>& fields);

  /// Copies everything now, without waiting for the hooks.
  void CopySettings();

 private:
  void OnCreate() override;
  void OnStart() override { camera_->Orthographic = target_camera_->Orthographic; }
  void OnLate() override;

  Handle<Camera> target_camera_;
  Handle<Camera> camera_;
};

}  // namespace tandemere::client
