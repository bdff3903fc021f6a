#include "client/Shell/SceneManagement/Runtime/CanvasOverlayController.h"

#include "client/Avatars/Cameras/Runtime/CamRig.h"
#include "platform/engine/ui/Canvas.h"

namespace tandemere::client {

void CanvasOverlayController::OnStart() {
  auto& canvas = Object().Require<Canvas>();
  if (canvas.Mode != CanvasMode::Overlay) return;
  canvas.Mode = CanvasMode::Camera;
  canvas.Camera = cam_rig_->CanvasCamera;
}

}  // namespace tandemere::client
