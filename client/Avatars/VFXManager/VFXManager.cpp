#include "client/Avatars/VFXManager/VFXManager.h"

#include "client/Avatars/VFXManager/EffectComponents.h"
#include "client/Shell/Logging/Log.h"
#include "platform/console/Console.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/Installer.h"

namespace tandemere::client {

void VFXManager::Describe(Fields<VFXManager>& fields) {
  fields.Authored("verboseLogging", &VFXManager::verbose_logging_);
  fields.Injected(&VFXManager::console_);
}

void VFXManager::OnCreate() {
  command_ = console_->Add("vfx.verbose on", "Sets Verbose logging for events", this, &VFXManager::SetVerboseLogging);
}

void VFXManager::LoadVFXBank(std::shared_ptr<VFXBank> bank, Scene& scene) {
  vfx_bank_ = std::move(bank);
  Require(vfx_bank_, "effect bank").Init(scene);
}

int VFXManager::PlayVFXEvent(const VFXEventRef& vfx_event, const EmitParams& emit_params, int count,
                             SceneObject* attach_to) {
  if (!vfx_bank_) {
    if (verbose_logging_) TD_LOG_WARNING("No VFX Bank loaded!");
    return kNoBank;
  }
  VFXInstance* instance = vfx_bank_->TryGetVFXInstanceFromEvent(vfx_event.get());
  if (!instance) {
    if (verbose_logging_) TD_LOG_WARNING("VFX Event \"{0}\" not found!", vfx_event ? vfx_event->EventName() : "");
    return kEventNotFound;
  }
  ++instance->PlayCount;
  instance->Play(emit_params, count, attach_to);
  return instance->VfxID();
}

void VFXManager::StopVFXEventByID(int vfx_id) {
  if (VFXInstance* instance = TryGetVFXInstanceByID(vfx_id)) instance->Stop();
}

VFXInstance* VFXManager::TryGetVFXInstanceByID(int vfx_id) const {
  return vfx_bank_ ? vfx_bank_->TryGetVFXInstanceFromID(vfx_id) : nullptr;
}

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
