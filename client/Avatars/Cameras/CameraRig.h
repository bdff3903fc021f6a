#pragma once

#include "client/Prelude.h"
#include "platform/engine/camera/CameraBrain.h"
#include "platform/engine/render/Camera.h"

namespace tandemere::client {

class VirtualCameraController;

/// The cameras of a player-controller map. It can be injected in that map's scene.
class CameraRig final : public Component {
 public:
  static void Describe(Fields<CameraRig>& fields);

  Handle<client::VirtualCameraController> VirtualCameraController;
  /// Follows the local player's controlled entity.
  Handle<engine::VirtualCamera> VirtualCamera;
  /// Live while the user zooms.
  Handle<engine::VirtualCamera> VirtualCameraPanner;
  Handle<CameraBrain> VirtualCamBrain;
  /// Draws the space. Screen rays and camera-relative input go by it.
  Handle<Camera> PrimaryCamera;
  /// Draws the UI that stands in the world.
  Handle<Camera> UiCamera;
};

}  // namespace tandemere::client
