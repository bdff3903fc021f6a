/*
 * Makes the camera components known to the engine and binds the two kinds of rig for injection.
 * Each installer takes its rig from a required field and binds that same instance in the
 * container, from which components with an injected rig pointer, such as
 * `VirtualCameraController`, receive it.
 */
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

// The abstract `FollowCameraController` does not appear here, since only its concrete subclasses
// can be created. A new component of this feature needs its type added to one of these calls.
void RegisterCameras(Engine& engine) {
  engine.Register<CamRigInstaller, CamRig, VirtualCamController, VirtualCamProperties>();
  engine.Register<InteractableCameraChange, SmoothTrackLocalPlayer>();
  engine.Register<CameraRigInstaller, CameraRig, VirtualCameraController>();
  engine.Register<CamPropertySyncer, ObjectRotator>();
}

}  // namespace tandemere::client
