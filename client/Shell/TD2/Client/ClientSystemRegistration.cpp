/*
 * Binds and registers the client system, the account colour picker and the system that sends
 * player data. The first two share an installer, while the sender has a scene component installer
 * of its own.
 */
#include "client/Session/SceneComponentInstaller.h"
#include "client/Shell/TD2/Client/AccountIDColorPicker.h"
#include "client/Shell/TD2/Client/ClientSystem.h"
#include "client/Shell/TD2/Client/SendPlayerDataSystem.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/Installer.h"

namespace tandemere::client {
namespace {

class ClientSystemInstaller final : public Installer {
 public:
  static void Describe(Fields<ClientSystemInstaller>& fields) {
    fields.Required("accountIDColorPicker", &ClientSystemInstaller::color_picker_);
  }

 private:
  void InstallBindings(Container& container) override {
    // The picker comes from the installer's required field, so the container hands out that
    // instance and creates none.
    container.Bind<AccountIDColorPicker>().FromInstance(color_picker_);
    container.Bind<ClientSystem>().WithInterfaces().Eager();
  }

  std::shared_ptr<AccountIDColorPicker> color_picker_;
};

class SendPlayerDataSystemInstaller final : public SceneComponentInstaller<SendPlayerDataSystem> {
  // The sender is bound by its interfaces and not by its own type.
  void Refine(Binder<SendPlayerDataSystem>& binding) override { binding.WithInterfaces().WithoutSelf(); }
};

}  // namespace

void RegisterClientSystem(Engine& engine) {
  engine.Register<AccountIDColorPicker, ClientSystemInstaller, SendPlayerDataSystem, SendPlayerDataSystemInstaller>();
}

}  // namespace tandemere::client
