/*
 * Binds the names used in scene data to the rig's camera handles. The primary camera is the one
 * Required field; the others are Authored, so code using the rig should expect that they may be
 * unset.
 */
#include "client/Avatars/Cameras/CamRig.h"

#include "client/Avatars/Cameras/VirtualCamController.h"

namespace tandemere::client {

void CamRig::Describe(Fields<CamRig>& fields) {
  fields.Required("primaryCamera", &CamRig::PrimaryCamera);
  fields.Authored("uiCamera", &CamRig::UiCamera);
  fields.Authored("canvasCamera", &CamRig::CanvasCamera);
  fields.Authored("virtualCamera", &CamRig::VirtualCamera);
  fields.Authored("virtualCameraParty", &CamRig::VirtualCameraParty);
  fields.Authored("virtualCameraPanner", &CamRig::VirtualCameraPanner);
  fields.Authored("virtualCamBrain", &CamRig::VirtualCamBrain);
  fields.Authored("virtualCamController", &CamRig::VirtualCamController);
}

}  // namespace tandemere::client
