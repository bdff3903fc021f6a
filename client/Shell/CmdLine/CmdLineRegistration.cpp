/*
 * Builds one CmdLineSystem from the options set on the installer and the engine's own arguments,
 * and binds that instance in the container under its own type and its interfaces. RegisterCmdLine
 * makes the installer known to the engine.
 */
#include "client/Shell/CmdLine/CmdLineSystem.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/Installer.h"

namespace tandemere::client {
namespace {

class CmdLineInstaller final : public Installer {
 public:
  static void Describe(Fields<CmdLineInstaller>& fields) {
    fields.Required("cmdLineArgsContainer", &CmdLineInstaller::options_);
  }

 private:
  void InstallBindings(Container& container) override {
    // options_ must already be filled from its required field when this runs, since it is handed
    // over here.
    const auto system = std::make_shared<CmdLineSystem>(options_, GetEngine().Settings().Arguments);
    container.Bind<CmdLineSystem>().WithInterfaces().FromInstance(system).Eager();
  }

  std::shared_ptr<CmdLineArgsContainer> options_;
};

}  // namespace

void RegisterCmdLine(Engine& engine) { engine.Register<CmdLineArg, CmdLineArgsContainer, CmdLineInstaller>(); }

}  // namespace tandemere::client
