// The cameras feature: the two generations' rigs, the installers that bind them in their scenes, and its registration.

#include "client/Avatars/Cameras/CamPropertySyncer.h"
#include "client/Avatars/Cameras/CamRig.h"
#include "client/Avatars/Cameras/CameraRig.h"
#include "client/Avatars/Cameras/InteractableCameraChange.h"
#include "client/Avatars/Cameras/ObjectRotator.h"
#include "client/Avatars/Cameras/SmoothTrackLocalPlayer.h"
#include "client/Avatars/Cameras/VirtualCamController.h"
#include "client/Avatars/Cameras/VirtualCamProperties.h"
#include "client/Avatars/Cameras/VirtualCameraController.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/Installer.h"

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

void CameraRig::Describe(Fields<CameraRig>& fields) {
  fields.Authored("virtualCameraController", &CameraRig::VirtualCameraController);
  fields.Authored("virtualCamera", &CameraRig::VirtualCamera);
  fields.Authored("virtualCameraPanner", &CameraRig::VirtualCameraPanner);
  fields.Authored("virtualCamBrain", &CameraRig::VirtualCamBrain);
  fields.Required("primaryCamera", &CameraRig::PrimaryCamera);
  fields.Authored("uiCamera", &CameraRig::UiCamera);
}

namespace {

class CamRigInstaller final : public Installer {
 public:
  static void Describe(Fields<CamRigInstaller>& fields) { fields.Required("camRig", &CamRigInstaller::cam_rig_); }
  void InstallBindings(Container& container) override { container.Bind<CamRig>().FromInstance(cam_rig_); }

 private:
  Handle<CamRig> cam_rig_;
};

class CameraRigInstaller final : public Installer {
 public:
  static void Describe(Fields<CameraRigInstaller>& fields) {
    fields.Required("cameraRig", &CameraRigInstaller::camera_rig_);
  }
  void InstallBindings(Container& container) override { container.Bind<CameraRig>().FromInstance(camera_rig_); }

 private:
  Handle<CameraRig> camera_rig_;
};

}  // namespace

void RegisterCameras(Engine& engine) {
  engine.Register<CamRigInstaller, CamRig, VirtualCamController, VirtualCamProperties>();
  engine.Register<InteractableCameraChange, SmoothTrackLocalPlayer>();
  engine.Register<CameraRigInstaller, CameraRig, VirtualCameraController>();
  engine.Register<CamPropertySyncer, ObjectRotator>();
}

}  // namespace tandemere::client
