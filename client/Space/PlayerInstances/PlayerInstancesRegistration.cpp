/*
 * Registers the installers and components that make up players in a space. The manager is bound on
 * its own, apart from the pool of player instances, so it doesn't depend on a map's template. A
 * third installer puts the injecting view updater in the place of the runner's. The rest are
 * components registered by type, so that scenes and templates can hold them.
 */
#include "client/Session/SceneComponentInstaller.h"
#include "client/Space/PlayerInstances/InjectingEntityViewUpdater.h"
#include "client/Space/PlayerInstances/PlayerIndicators.h"
#include "client/Space/PlayerInstances/PlayerInstanceManager.h"
#include "client/Space/PlayerInstances/PlayerPivots.h"
#include "client/Space/PlayerInstances/PlayerTuvletInstance.h"
#include "client/Space/PlayerInstances/ThoughtBubble.h"
#include "platform/engine/scene/Engine.h"

namespace tandemere::client {
namespace {

/// For the root, where the action controller and others need the manager whether or not a map is open.
class PlayerInstanceManagerInstaller final : public Installer {
  static constexpr const char* PLAYER_INST_MGR_OBJ = "Player Instance Manager";

  void InstallBindings(Container& container) override {
    // The manager lives on a new scene object with this name, so no scene has to contain one.
    container.Bind<PlayerInstanceManager>().From(NewObject{PLAYER_INST_MGR_OBJ});
  }
};

/// For each map with one character for each player: the pool, which also knows the template.
class PlayerInstanceInstaller final : public Installer {
 public:
  static void Describe(Fields<PlayerInstanceInstaller>& fields) {
    fields.Required("template", &PlayerInstanceInstaller::template_);
    fields.Authored("playerInstanceGroup", &PlayerInstanceInstaller::group_);
    fields.Authored("desiredPoolSize", &PlayerInstanceInstaller::pool_size_);
  }

 private:
  void InstallBindings(Container& container) override {
    // The authored pool size is passed twice, so both of the pool's size settings always agree:
    // with the default, both are 16.
    BindPool<PlayerInstance::Pool>(container, {template_, pool_size_, pool_size_, group_});
  }

  TemplateRef template_;
  // This name and the size below hold unless the data gives others; the template has no such
  // fallback.
  std::string group_ = "Player Instances";
  size_t pool_size_ = 16;
};

class InjectingEntityViewUpdaterInstaller final : public SceneComponentInstaller<InjectingEntityViewUpdater> {
  // Code that asks for the runner's base type gets this updater, so the runner needs no knowledge
  // of the client's class.
  void Refine(Binder<InjectingEntityViewUpdater>& binding) override { binding.As<runner::EntityViewUpdater>(); }
};

}  // namespace

void RegisterPlayerInstances(Engine& engine) {
  engine.Register<PlayerInstanceManagerInstaller, PlayerInstanceInstaller, PlayerInstance, PlayerInstanceReference>();
  engine.Register<PlayerTuvletInstance, PlayerAudioEvents, PlayerDataTimeoutNotifier>();
  engine.Register<PlayerStatusView, PlayerSpeakingIndicator, PlayerPillfolk>();
  // Only the two concrete billboard pivots are registered; the BillboardPivot they share is not.
  engine.Register<PlayerHeadBillboardPivot, PlayerTopBillboardPivot, PlayerFacingPivot>();
  engine.Register<ThoughtBubbleSystem, ThoughtBubbleView>();
  engine.Register<InjectingEntityViewUpdater, InjectingEntityViewUpdaterInstaller>();
}

}  // namespace tandemere::client
