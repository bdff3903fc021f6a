/*
 * At start, switches the canvas from overlay to camera mode and then names the camera; a canvas in
 * another mode keeps both settings.
 */
#include "client/Shell/SceneManagement/CanvasOverlayController.h"

#include "client/Avatars/Cameras/CamRig.h"
#include "platform/engine/ui/Canvas.h"

namespace tandemere::client {

void CanvasOverlayController::OnStart() {
  auto& canvas = Object().Require<Canvas>();
  if (canvas.Mode != CanvasMode::Overlay) return;
  canvas.Mode = CanvasMode::Camera;
  canvas.Camera = cam_rig_->CanvasCamera;
}

}  // namespace tandemere::client
