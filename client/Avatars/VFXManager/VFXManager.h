#pragma once

#include <memory>

#include "client/Avatars/VFXManager/VFXBank.h"

namespace tandemere::console {
class Console;
}

namespace tandemere::client {

/// Plays every particle effect, from the pools of the bank that was loaded last.
///
///     effect_ = vfx_->PlayVFXEvent(splash_, {.Position = at}, 0, nullptr);
class VFXManager final : public Component {
 public:
  /// What PlayVFXEvent answers instead of an id.
  static constexpr int kNoBank = -1;
  static constexpr int kEventNotFound = -2;

  static void Describe(Fields<VFXManager>& fields);

  /// Its instances live in `scene`.
  void LoadVFXBank(std::shared_ptr<VFXBank> bank, Scene& scene);

  /// Answers the instance's id. Instances are reused in turn, so an old id may come to name somebody else's effect:
  /// keep an OwnedEffect to stop it by.
  int PlayVFXEvent(const VFXEventRef& vfx_event, const EmitParams& emit_params, int count, SceneObject* attach_to);
  int PlayVFXEvent(const VFXEventRef& vfx_event, SceneObject* attach_to) {
    return PlayVFXEvent(vfx_event, {}, 0, attach_to);
  }
  void StopVFXEventByID(int vfx_id);
  VFXInstance* TryGetVFXInstanceByID(int vfx_id) const;

  bool VerboseLogging() const { return verbose_logging_; }
  void SetVerboseLogging(bool on) { verbose_logging_ = on; }

 private:
  void OnCreate() override;
  void OnDestroy() override { command_.Reset(); }

  console::Console* console_ = nullptr;
  bool verbose_logging_ = false;
  std::shared_ptr<VFXBank> vfx_bank_;
  Subscription command_;
};

}  // namespace tandemere::client
