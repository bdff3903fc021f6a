/*
 * Maps each camera handle of the rig to a field name, with the primary camera alone declared as
 * required; code that reads another handle must not count on that declaration for it.
 */
#include "client/Avatars/Cameras/CameraRig.h"

#include "client/Avatars/Cameras/VirtualCameraController.h"

namespace tandemere::client {

void CameraRig::Describe(Fields<CameraRig>& fields) {
  fields.Authored("virtualCameraController", &CameraRig::VirtualCameraController);
  fields.Authored("virtualCamera", &CameraRig::VirtualCamera);
  fields.Authored("virtualCameraPanner", &CameraRig::VirtualCameraPanner);
  fields.Authored("virtualCamBrain", &CameraRig::VirtualCamBrain);
  fields.Required("primaryCamera", &CameraRig::PrimaryCamera);
  fields.Authored("uiCamera", &CameraRig::UiCamera);
}

}  // namespace tandemere::client
