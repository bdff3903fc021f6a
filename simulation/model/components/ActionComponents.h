#pragma once

#include <array>

#include "platform/lockstep/math/FPVector3.h"
#include "simulation/model/AssetRefs.h"

namespace tandemere::sim {

struct PlayerInfo;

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

  /// Ends the current state and starts `state`. It is silently refused while the current state is non-interruptible or
  /// doesn't list `state` among its successors, and for a character that is marked for destruction.
  void StartNewState(Frame& frame, const PlayerInfo& player_info, AssetRefActionState state);
  /// Runs the current state's cleanup actions and leaves the character in no state.
  void EndCurrentState(Frame& frame, const PlayerInfo& player_info);
  /// The current state's first successor, or none.
  AssetRefActionState GetDefaultNextState(const Frame& frame) const;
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
