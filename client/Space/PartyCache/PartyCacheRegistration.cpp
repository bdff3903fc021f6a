/*
 * Binds the party cache and the system that feeds it; the system is eager because it works by
 * listening, so it must exist before the first message arrives.
 */
#include "client/Space/PartyCache/PartyCache.h"
#include "client/Space/PartyCache/PartyCacheUpdateSystem.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/Installer.h"

namespace tandemere::client {
namespace {

class PartyCacheInstaller final : public Installer {
  void InstallBindings(Container& container) override {
    container.Bind<PartyCache>();
    container.Bind<PartyCacheUpdateSystem>().Eager();
  }
};

}  // namespace

void RegisterPartyCache(Engine& engine) { engine.Register<PartyCacheInstaller>(); }

}  // namespace tandemere::client
