/*
 * Registers one installer, which binds the scene manager eagerly, so it is created along with its
 * container and not at the first request for it.
 */
#include "client/Shell/SceneManagement/Runtime/SceneManager.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/Installer.h"

namespace tandemere::client {
namespace {

class SceneManagerInstaller final : public Installer {
  void InstallBindings(Container& container) override { container.Bind<SceneManager>().Eager(); }
};

}  // namespace

void RegisterSceneManagement(Engine& engine) { engine.Register<SceneManagerInstaller>(); }

}  // namespace tandemere::client
