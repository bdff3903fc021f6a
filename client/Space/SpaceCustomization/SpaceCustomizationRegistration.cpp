#include "client/Shell/Net/Sim/Runtime/SceneComponentInstaller.h"
#include "client/Space/SpaceCustomization/Runtime/SpaceCustomizationAssetLibrary.h"
#include "client/Space/SpaceCustomization/Runtime/SpaceCustomizationCamController.h"
#include "client/Space/SpaceCustomization/Runtime/SpaceCustomizationCommands.h"
#include "client/Space/SpaceCustomization/Runtime/SpaceCustomizationObject.h"
#include "client/Space/SpaceCustomization/Runtime/SpaceCustomizationRoomController.h"
#include "client/Space/SpaceCustomization/Runtime/SpaceCustomizationSlot.h"
#include "client/Space/SpaceCustomization/Runtime/SpaceCustomizationSwapAnimation.h"
#include "platform/engine/scene/Engine.h"

namespace tandemere::client {
namespace {

class SpaceCustomizationRoomControllerInstaller final
    : public SceneComponentInstaller<SpaceCustomizationRoomController> {};

class SpaceCustomizationAssetLibraryInstaller final : public Installer {
 public:
  static void Describe(Fields<SpaceCustomizationAssetLibraryInstaller>& fields) {
    fields.Required("library", &SpaceCustomizationAssetLibraryInstaller::library_);
  }

 private:
  void InstallBindings(Container& container) override {
    using Library = SpaceCustomizationAssetLibrary;
    container.Bind<Library>().FromInstance(library_).OnInstantiated(&Library::Init);
  }

  std::shared_ptr<SpaceCustomizationAssetLibrary> library_;
};

}  // namespace

void RegisterSpaceCustomization(Engine& engine) {
  engine.Register<SpaceCustomizationRoomControllerInstaller, SpaceCustomizationRoomController>();
  engine.Register<SpaceCustomizationAssetLibraryInstaller, SpaceCustomizationAssetLibrary>();
  engine.Register<SpaceCustomizationSlot, SpaceCustomizationSlotReference, SpaceCustomizationSwapAnimation>();
  engine.Register<SpaceCustomizationObject, SpaceCustomizationCamController, SpaceCustomizationCommands>();
}

}  // namespace tandemere::client
