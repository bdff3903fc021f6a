/*
 * Makes the props feature known to the engine: RegisterInteractables registers the installer that
 * binds the props system, along with the component and config types that make up a prop.
 */
#include "client/Space/Interactables/InteractableFX.h"
#include "client/Space/Interactables/InteractableObject.h"
#include "client/Space/Interactables/InteractableObjectViewController.h"
#include "client/Space/Interactables/InteractableTrigger.h"
#include "client/Space/Interactables/InteractablesSystem.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/Installer.h"

namespace tandemere::client {
namespace {

class InteractablesSystemInstaller final : public Installer {
  // Eager creation does not wait for a first request, so the system can follow party and edit
  // changes early.
  void InstallBindings(Container& container) override { container.Bind<InteractablesSystem>().Eager(); }
};

}  // namespace

void RegisterInteractables(Engine& engine) {
  engine.Register<InteractablesSystemInstaller, InteractableFX, InteractableFXConfig>();
  engine.Register<InteractableObjectViewController, InteractableTrigger, InteractableCollider>();
  engine.Register<InteractableObjectArcade, InteractableObjectConsole, InteractableObjectDoor,
                  InteractableObjectPhotoBooth, InteractableObjectWardrobe>();
}

}  // namespace tandemere::client
