#include "client/Avatars/VFXManager/VFXManager.h"

#include "client/Shell/Logging/Log.h"
#include "platform/console/Console.h"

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

}  // namespace tandemere::client
