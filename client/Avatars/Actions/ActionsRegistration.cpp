/*
 * Makes the action components, assets and animator behaviour known to the engine, and installs the
 * action library and the local user's controller in a container. The library is an authored asset
 * that is bound as it is and initialised before the controller is bound, since the controller
 * looks up triggers in it.
 */
#include "client/Avatars/Actions/ActionLibrary.h"
#include "client/Avatars/Actions/ActionPlayable.h"
#include "client/Avatars/Actions/ActionStateAsset.h"
#include "client/Avatars/Actions/AutoActions.h"
#include "client/Avatars/Actions/LocalUserActionController.h"
#include "platform/engine/animation/StateBehaviours.h"
#include "platform/engine/scene/Installer.h"

namespace tandemere::client {
namespace {

class ActionSystemInstaller final : public Installer {
 public:
  static void Describe(Fields<ActionSystemInstaller>& fields) {
    fields.Required("actionLibrary", &ActionSystemInstaller::library_);
  }

 private:
  void InstallBindings(Container& container) override {
    container.Bind<ActionLibrary>().FromInstance(library_).Eager();
    library_->Init();
    container.Bind<LocalUserActionController>().Eager();
  }

  std::shared_ptr<ActionLibrary> library_;
};

}  // namespace

void RegisterActions(Engine& engine) {
  engine.Register<ActionSystemInstaller, ActionLibrary, ActionPlayable, ActionStateAsset, ActionStateAnimationAsset>();
  engine.Register<AutoActionsControllerMovement, AutoActionsControllerShowGamepad>();
  // State behaviours go into a registry of their own rather than into the engine's.
  engine.Get<StateBehaviours>().Register<AutoActionsSetGoals>();
}

}  // namespace tandemere::client
