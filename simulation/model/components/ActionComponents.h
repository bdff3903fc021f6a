#pragma once

#include <array>

#include "platform/lockstep/math/FPVector3.h"
#include "simulation/model/AssetRefs.h"

namespace tandemere::sim {

/// The action state that a legacy character is playing.
struct ActionPerformer {
  /// How many of the current state's timed actions have fired.
  int32_t AtomicsActionsPassed = 0;
  AssetRefActionState CurrentState;
  /// What a new character starts in.
  AssetRefActionState DefaultState;
  /// What a leaving character plays.
  AssetRefActionState PreferredDespawnState;
  /// Seconds spent in the current state.
  FP TimeIndex;
  TD_RECORD(ActionPerformer, AtomicsActionsPassed, CurrentState, DefaultState, PreferredDespawnState, TimeIndex)
  TD_AUTHORED(DefaultState, PreferredDespawnState)
};

/// Overrides of a legacy character's avatar parts, by part slot. They survive a respawn.
struct AvatarMods {
  std::array<int16_t, 32> Components{};
  TD_RECORD(AvatarMods, Components)
};

/// Makes a character who spins too fast fall over.
struct SpinNFall {
  /// False until the first update.
  Bool32 Started;
  AssetRefActionState SpinNFallActionCCW;
  AssetRefActionState SpinNFallActionCW;
  /// Smoothed.
  FP CurrentSpinRate;
  FP SpinRateThreshold;
  FPVector3 LastForward;
  TD_RECORD(SpinNFall, Started, SpinNFallActionCCW, SpinNFallActionCW, CurrentSpinRate, SpinRateThreshold, LastForward)
  TD_AUTHORED(SpinNFallActionCW, SpinNFallActionCCW, SpinRateThreshold)
};

}  // namespace tandemere::sim
