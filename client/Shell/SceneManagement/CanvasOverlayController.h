#pragma once

#include "client/Prelude.h"

namespace tandemere::client {

class CamRig;

/// Moves its object's overlay canvas onto the camera rig's canvas camera, which draws only the layer "UI".
class CanvasOverlayController final : public Component {
 public:
  static void Describe(Fields<CanvasOverlayController>& fields) { fields.Injected(&CanvasOverlayController::cam_rig_); }

 private:
  void OnStart() override;

  CamRig* cam_rig_ = nullptr;
};

}  // namespace tandemere::client
