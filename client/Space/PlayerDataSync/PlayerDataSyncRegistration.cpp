/*
 * Supplies the player data sync system with the entity prototype of the open map. The map's
 * installer holds the authored prototype and binds it by address; an eager component then copies
 * it into the system on creation and resets it on destruction. A separate installer binds the sync
 * system itself, which can thus outlast a map.
 */
#include "client/Space/PlayerDataSync/PlayerDataSyncSystem.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/Installer.h"
#include "platform/runner/Conversions.h"

namespace tandemere::client {
namespace {

using PrototypeRef = lockstep::AssetRef<lockstep::EntityPrototype>;

/// Lets the local player's record go out for as long as its map is open.
class PlayerDataSceneConfig final : public Component {
 public:
  static void Describe(Fields<PlayerDataSceneConfig>& fields) {
    fields.Injected(&PlayerDataSceneConfig::player_data_sync_system_);
    fields.Injected(&PlayerDataSceneConfig::player_entity_prototype_);
  }

 private:
  void OnCreate() override { player_data_sync_system_->PlayerEntityPrototype = *player_entity_prototype_; }
  void OnDestroy() override {
    // The handle is tested because the system may already be gone at teardown. Without the reset,
    // a closed map's prototype would stay in the system.
    if (player_data_sync_system_) player_data_sync_system_->PlayerEntityPrototype = {};
  }

  Handle<PlayerDataSyncSystem> player_data_sync_system_;
  PrototypeRef* player_entity_prototype_ = nullptr;
};

class PlayerDataSceneConfigInstaller final : public Installer {
 public:
  static void Describe(Fields<PlayerDataSceneConfigInstaller>& fields) {
    fields.Required("playerEntityPrototype", &PlayerDataSceneConfigInstaller::player_entity_prototype_);
  }

 private:
  void InstallBindings(Container& container) override {
    // Binds the address of the installer's own field, so the installer must live until the config
    // component has read it in OnCreate.
    container.Bind<PrototypeRef>().FromInstance(&player_entity_prototype_);
    // Eager, since the component does its work in OnCreate and OnDestroy and offers nothing for
    // others to ask for.
    container.Bind<PlayerDataSceneConfig>().Eager();
  }

  PrototypeRef player_entity_prototype_;
};

class PlayerDataSyncSystemInstaller final : public Installer {
  void InstallBindings(Container& container) override {
    container.Bind<PlayerDataSyncSystem>().WithInterfaces().Eager();
  }
};

}  // namespace

void RegisterPlayerDataSync(Engine& engine) {
  engine.Register<PlayerDataSceneConfigInstaller, PlayerDataSyncSystemInstaller>();
}

}  // namespace tandemere::client
