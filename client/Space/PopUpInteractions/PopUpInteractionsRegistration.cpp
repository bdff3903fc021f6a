/*
 * Makes the pop-up interactions available to an engine: an installer binds PopUpInteractionSystem
 * in the container that it is handed, and the interactable component types are registered beside
 * it, all through one call.
 */
#include "client/Space/PopUpInteractions/PopUpInteractionSystem.h"
#include "client/Space/PopUpInteractions/PopUpTargets.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/Installer.h"

namespace tandemere::client {
namespace {

class PopUpInteractionInstaller final : public Installer {
  void InstallBindings(Container& container) override { container.Bind<PopUpInteractionSystem>(); }
};

}  // namespace

void RegisterPopUpInteractions(Engine& engine) {
  engine.Register<PopUpInteractionInstaller, PopUpInteractableReference>();
  engine.Register<PlayerInstancePopUpInteractable, PartyCirclePopUpInteractable>();
}

}  // namespace tandemere::client
