/*
 * Makes the room's component types known to the engine and binds the two that others have
 * injected. The room controller is bound through the common scene component installer, the asset
 * library through one of its own because it is an asset and not a component.
 */
#include "client/Session/SceneComponentInstaller.h"
#include "client/Space/SpaceCustomization/SpaceCustomizationAssetLibrary.h"
#include "client/Space/SpaceCustomization/SpaceCustomizationCamController.h"
#include "client/Space/SpaceCustomization/SpaceCustomizationCommands.h"
#include "client/Space/SpaceCustomization/SpaceCustomizationObject.h"
#include "client/Space/SpaceCustomization/SpaceCustomizationRoomController.h"
#include "client/Space/SpaceCustomization/SpaceCustomizationSlot.h"
#include "client/Space/SpaceCustomization/SpaceCustomizationSwapAnimation.h"
#include "platform/engine/scene/Engine.h"

namespace tandemere::client {
namespace {

// Adds nothing to its base, but gives this instance of the template a name to be registered under.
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
    // Init is tied to the instantiation, so that whoever gets the library injected finds its index
    // filled.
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
