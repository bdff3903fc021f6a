/*
 * Registers the loading screen's controller and its installer with the engine; the installer is an
 * empty class that takes its behaviour from TemplateInstaller.
 */
#include "client/Shell/LoadingScreen/LoadingScreenController.h"
#include "client/Shell/Utility/TemplateInstaller.h"
#include "platform/engine/scene/Engine.h"

namespace tandemere::client {
namespace {

class LoadingScreenInstaller final : public TemplateInstaller<LoadingScreenController> {};

}  // namespace

void RegisterLoadingScreen(Engine& engine) { engine.Register<LoadingScreenInstaller, LoadingScreenController>(); }

}  // namespace tandemere::client
