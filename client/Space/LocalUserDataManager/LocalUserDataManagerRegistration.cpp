#include "client/Space/LocalUserDataManager/LocalUserDataManager.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/Installer.h"

namespace tandemere::client {
namespace {

class LocalUserDataManagerInstaller final : public Installer {
  void InstallBindings(Container& container) override {
    container.Bind<LocalUserDataManager>().From(NewObject{"Local User Data Manager"}).Eager();
  }
};

}  // namespace

void RegisterLocalUserDataManager(Engine& engine) { engine.Register<LocalUserDataManagerInstaller>(); }

}  // namespace tandemere::client
