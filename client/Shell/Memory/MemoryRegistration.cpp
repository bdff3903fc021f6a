/*
 * Makes the memory commands known to the engine through an installer that binds them together with
 * their interfaces, so they can be found by those.
 */
#include "client/Shell/Memory/MemoryCommands.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/Installer.h"

namespace tandemere::client {
namespace {

class MemoryCommandsInstaller final : public Installer {
  void InstallBindings(Container& container) override { container.Bind<MemoryCommands>().WithInterfaces(); }
};

}  // namespace

void RegisterMemory(Engine& engine) { engine.Register<MemoryCommandsInstaller>(); }

}  // namespace tandemere::client
