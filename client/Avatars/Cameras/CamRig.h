#pragma once

#include "client/Prelude.h"
#include "platform/engine/camera/CameraBrain.h"
#include "platform/engine/render/Camera.h"

namespace tandemere::client {

class VirtualCamController;

/// The cameras of a map with one character for each player. It can be injected in that map's scene.
class CamRig final : public Component {
 public:
  static void Describe(Fields<CamRig>& fields);

  /// Draws the space. Screen rays, camera-relative input and billboards go by it.
  Handle<Camera> PrimaryCamera;
  /// Draws the UI that stands in the world.
  Handle<Camera> UiCamera;
  /// Draws the canvases that fill the screen without being overlays.
  Handle<Camera> CanvasCamera;
  /// Follows the local user's avatar.
  Handle<engine::VirtualCamera> VirtualCamera;
  /// Frames the circle of the local user's party.
  Handle<engine::VirtualCamera> VirtualCameraParty;
  /// Live while the user pans or zooms.
  Handle<engine::VirtualCamera> VirtualCameraPanner;
  Handle<CameraBrain> VirtualCamBrain;
  Handle<client::VirtualCamController> VirtualCamController;
};

}  // namespace tandemere::client
