#pragma once

#include "client/Avatars/VFXManager/VFXBank.h"

namespace tandemere::client {

/// How a slot's new model wobbles in, and the effect that goes with it.
struct SpaceCustomizationSwapAnimation final : DataAsset {
  static void Describe(Fields<SpaceCustomizationSwapAnimation>& fields) {
    using Self = SpaceCustomizationSwapAnimation;
    fields.Authored("modelScaleDuration", &Self::ModelScaleDuration);
    fields.Authored("vibrato", &Self::Vibrato);
    fields.Authored("wobblyStrength", &Self::WobblyStrength);
    fields.Authored("vfxEvent", &Self::VFXEvent);
  }

  /// In seconds.
  float ModelScaleDuration = 0.2f;
  int Vibrato = 15;
  Vec3 WobblyStrength{0.4f, 0, 0.4f};
  /// May be null.
  VFXEventRef VFXEvent;
};

}  // namespace tandemere::client
