/*
 * Registers the components that follow the active scene, the overlay canvas mover and the
 * transition curtain, together with two installers. One binds the scene manager eagerly, so it
 * exists before anything asks for it; the other supplies the curtain through the template
 * installer.
 */
#include "client/Shell/SceneManagement/CanvasOverlayController.h"
#include "client/Shell/SceneManagement/SceneControllers.h"
#include "client/Shell/SceneManagement/SceneManager.h"
#include "client/Shell/SceneManagement/TransitionCanvasController.h"
#include "client/Shell/Utility/TemplateInstaller.h"
#include "platform/engine/scene/Engine.h"

namespace tandemere::client {
namespace {

class SceneManagerInstaller final : public Installer {
  void InstallBindings(Container& container) override { container.Bind<SceneManager>().Eager(); }
};

class TransitionCanvasInstaller final : public TemplateInstaller<TransitionCanvasController> {};

}  // namespace

void RegisterSceneManagement(Engine& engine) {
  engine.Register<SceneManagerInstaller, SceneCameraController, SceneUIController, GraphicRaycasterController,
                  TransitionCanvasInstaller, TransitionCanvasController, CanvasOverlayController>();
}

}  // namespace tandemere::client
