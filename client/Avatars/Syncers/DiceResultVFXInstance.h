#pragma once

#include "client/Avatars/VFXManager/VFXInstance.h"

namespace tandemere::client {

/// An effect with a particle system whose texture sheet has a die's faces in order.
class DiceResultVFXInstance final : public VFXInstance {
 public:
  static void Describe(Fields<DiceResultVFXInstance>& fields) {
    fields.Inherit<VFXInstance>();
    fields.Required("resultParticleSystem", &DiceResultVFXInstance::result_particle_system_);
  }

  /// Makes the particles show that face, counted from 1, and hold it.
  void SetResult(int result) {
    TextureSheet& sheet = result_particle_system_->Settings.Sheet;
    sheet.FrameOverTime = Curve::Constant(0);
    sheet.StartFrame = static_cast<float>(result - 1) / static_cast<float>(sheet.TilesX * sheet.TilesY);
  }

 private:
  Handle<ParticleSystem> result_particle_system_;
};

}  // namespace tandemere::client
