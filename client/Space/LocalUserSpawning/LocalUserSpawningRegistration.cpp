#include "client/Space/LocalUserSpawning/LocalUserSpawnController.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/Installer.h"

namespace tandemere::client {
namespace {

class LocalUserSpawningInstaller final : public Installer {
  void InstallBindings(Container& container) override { container.Bind<LocalUserSpawnController>().Eager(); }
};

}  // namespace

void RegisterLocalUserSpawning(Engine& engine) { engine.Register<LocalUserSpawningInstaller>(); }

}  // namespace tandemere::client
