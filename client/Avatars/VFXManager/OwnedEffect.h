#pragma once

#include <cstdint>

#include "client/Avatars/VFXManager/VFXManager.h"

namespace tandemere::client {

/// One play of an effect, kept by whoever is to stop it. Pooled instances are reused in turn, so a bare id may have
/// come to name somebody else's effect; this stops only the play that it was made for.
///
///     ripples_ = OwnedEffect(*vfx_, vfx_->PlayVFXEvent(ripples, {.Position = at}, 1, nullptr));
class OwnedEffect {
 public:
  OwnedEffect() = default;
  /// `vfx_id` is what PlayVFXEvent has just answered, which may be that nothing plays.
  OwnedEffect(const VFXManager& manager, int vfx_id)
      : instance_(manager.TryGetVFXInstanceByID(vfx_id)), play_(instance_ ? instance_->PlayCount : 0) {}

  /// Null once it has been stopped through this, or its instance has been played again or destroyed.
  VFXInstance* Instance() const { return instance_ && instance_->PlayCount == play_ ? instance_.Get() : nullptr; }

  void Stop() {
    if (VFXInstance* instance = Instance()) instance->Stop();
    instance_.Reset();
  }

 private:
  Handle<VFXInstance> instance_;
  uint32_t play_ = 0;
};

}  // namespace tandemere::client
