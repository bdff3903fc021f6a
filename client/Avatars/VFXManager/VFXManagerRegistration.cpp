/*
 * Binds the effect manager and a scene's bank into their containers, and registers the effect
 * types with the engine. One installer creates the manager from a template; the other has that
 * manager injected and passes it the bank when the reference is instantiated, so the manager's
 * binding must be within its reach.
 */
#include "client/Avatars/VFXManager/EffectComponents.h"
#include "client/Avatars/VFXManager/VFXManager.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/Installer.h"

namespace tandemere::client {
namespace {

class VFXManagerInstaller final : public Installer {
 public:
  static void Describe(Fields<VFXManagerInstaller>& fields) {
    fields.Required("vfxManagerTemplate", &VFXManagerInstaller::template_);
  }

 private:
  void InstallBindings(Container& container) override {
    container.Bind<VFXManager>().From(FromTemplate{template_}).Eager();
  }

  TemplateRef template_;
};

/// Loads its scene's bank into the root's manager.
class VFXBankInstaller final : public Installer {
 public:
  static void Describe(Fields<VFXBankInstaller>& fields) {
    fields.Required("vfxBankReference", &VFXBankInstaller::reference_);
    fields.Injected(&VFXBankInstaller::vfx_manager_);
  }

 private:
  // Waits until the container is built, so that the effects can be given any of the scene's services.
  void InstallBindings(Container& container) override {
    // Eager, because loading the bank hangs on this binding being instantiated; otherwise it would
    // wait until somebody asked for the reference.
    container.Bind<VFXBankReference>()
        .FromInstance(reference_)
        .Eager()
        .OnInstantiated(
            [this](VFXBankReference& reference) { vfx_manager_->LoadVFXBank(reference.Bank, Object().GetScene()); });
  }

  Handle<VFXBankReference> reference_;
  VFXManager* vfx_manager_ = nullptr;
};

}  // namespace

void RegisterVFXManager(Engine& engine) {
  engine.Register<ScrollUV, ShowVFXOnHit, UVScreenAnimation, VFXBank, VFXBankInstaller, VFXBankReference, VFXEvent,
                  VFXInstance, VFXManager, VFXManagerInstaller>();
}

}  // namespace tandemere::client
