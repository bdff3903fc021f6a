/*
 * Registers an installer with the engine that binds the user cache, its update system and its
 * console commands. The first two are bound as eager, the commands together with the interfaces
 * they implement.
 */
#include "client/Space/UserCache/UserCache.h"
#include "client/Space/UserCache/UserCacheCommands.h"
#include "client/Space/UserCache/UserCacheUpdateSystem.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/Installer.h"

namespace tandemere::client {
namespace {

class UserCacheInstaller final : public Installer {
  void InstallBindings(Container& container) override {
    container.Bind<UserCache>().Eager();
    container.Bind<UserCacheUpdateSystem>().Eager();
    container.Bind<UserCacheCommands>().WithInterfaces();
  }
};

}  // namespace

void RegisterUserCache(Engine& engine) { engine.Register<UserCacheInstaller>(); }

}  // namespace tandemere::client
