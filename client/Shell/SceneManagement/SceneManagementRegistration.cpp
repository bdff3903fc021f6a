#include "client/Shell/SceneManagement/Runtime/CanvasOverlayController.h"
#include "client/Shell/SceneManagement/Runtime/SceneControllers.h"
#include "client/Shell/SceneManagement/Runtime/SceneManager.h"
#include "client/Shell/SceneManagement/Runtime/TransitionCanvasController.h"
#include "client/Shell/Utility/Runtime/TemplateInstaller.h"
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
