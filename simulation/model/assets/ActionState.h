#pragma once

#include <array>
#include <vector>

#include "platform/lockstep/assets/AssetObject.h"
#include "platform/lockstep/math/FPVector3.h"
#include "simulation/model/AssetRefs.h"

namespace tandemere::sim {

struct PlayerInfo;

/// A small effect that an action state has on its character or on the surroundings.
class AtomicAction : public AssetObject {
 public:
  virtual void Execute(Frame& frame, const PlayerInfo& player_info) const = 0;
};

/// An effect at a given moment of a state.
struct TimedAtomicAction {
  AssetRefAtomicAction AtomicAction;
  /// Seconds from the start of the state.
  FP TimeIndex;
  TD_RECORD(TimedAtomicAction, AtomicAction, TimeIndex)
};

/// Something that a legacy character can be asked to do: an emote, a dance, a pose.
class ActionState : public AssetObject {
 public:
  /// Authoring structure, which the simulation doesn't read.
  AssetRefActionStateGroup ParentState;
  std::vector<AssetRefActionState> NextStates;
  /// The only states that may follow this one. The first follows by itself when this one runs out.
  std::vector<AssetRefActionState> AllNextStates;

  /// The state that a character is in after entering this one.
  virtual const ActionState& Leaf() const = 0;
  /// Whether a character in this state may be asked to start `next`.
  virtual bool Allows(AssetRefActionState next) const;
};

/// A state that a character stays in, while the client plays its timeline.
class ActionStateAnimation final : public ActionState {
 public:
  /// Names the timeline in the client's action library.
  int32_t PlayableID = 0;
  /// In the order of their times.
  std::vector<TimedAtomicAction> TimedAtomicActions;
  /// In seconds.
  FP Duration;
  /// At the end it starts over.
  bool Loop = false;
  /// It ends only by running out.
  bool NonInterruptible = false;
  /// They run however the state ends.
  std::vector<AssetRefAtomicAction> CleanupAtomicActions;
  TD_RECORD(ActionStateAnimation, ParentState, NextStates, AllNextStates, PlayableID, TimedAtomicActions, Duration,
            Loop, NonInterruptible, CleanupAtomicActions)

  const ActionState& Leaf() const override { return *this; }
  bool Allows(AssetRefActionState next) const override { return !NonInterruptible && ActionState::Allows(next); }
};

/// States that belong together. Entering the group enters the first of them.
class ActionStateGroup final : public ActionState {
 public:
  std::vector<AssetRefActionState> Substates;
  TD_RECORD(ActionStateGroup, ParentState, NextStates, AllNextStates, Substates)

  /// An animation, or a group without substates.
  const ActionState& Leaf() const override { return *leaf_; }
  /// Refuses a group that leads back into itself.
  void Loaded(const AssetDatabase& assets) override;

 private:
  const ActionState* leaf_ = nullptr;
};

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
