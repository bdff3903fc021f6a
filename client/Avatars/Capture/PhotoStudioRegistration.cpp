/*
 * Registers the photo studio's components and assets with the engine, and binds its controller
 * into the container. The installer is given the controller as a required handle, so the instance
 * bound is one that already exists and not a new one.
 */
#include "client/Avatars/Capture/PhotoStudioController.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/Installer.h"

namespace tandemere::client {
namespace {

class PhotoStudioInstaller final : public Installer {
 public:
  static void Describe(Fields<PhotoStudioInstaller>& fields) {
    fields.Required("photoStudioController", &PhotoStudioInstaller::photo_studio_controller_);
  }

 private:
  void InstallBindings(Container& container) override {
    container.Bind<PhotoStudioController>().FromInstance(photo_studio_controller_).WithInterfaces().Eager();
  }

  Handle<PhotoStudioController> photo_studio_controller_;
};

}  // namespace

void RegisterPhotoStudio(Engine& engine) {
  engine.Register<PhotoStudioInstaller, PhotoStudioController, PhotoStudioElementButton>();
  // PhotoStudioAction is absent because it serves only as the base of the emote and the pose.
  engine.Register<PhotoStudioLibrary, PhotoStudioEmote, PhotoStudioPose, PhotoStudioBackgroundColor>();
}

}  // namespace tandemere::client
