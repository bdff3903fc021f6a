/*
 * Turns a player's fishing buttons and the fishing cheats into changes on their character. Casting
 * is held as a component that is present while the button is down, and hooking is passed on as a
 * signal. The cheat commands come from a shared template and differ only in the component they
 * name.
 */
#pragma once

#include "simulation/model/Commands.h"
#include "simulation/model/components/FishingComponents.h"

namespace tandemere::sim {

/// The cast button went down or up. Ignored unless there is water within reach.
class SetFishingRodCastProgressCmd final : public Command, public IExecuteCommand {
 public:
  bool Enabled = false;

  void Serialize(BitStream& stream) override { stream.Serialize(Enabled); }

  void Execute(Frame& frame, const PlayerInfo& player_info) const override {
    const auto* detector = frame.TryGet<FishingSpotDetector>(player_info.EntityRef);
    // A character without a detector is treated like one whose detector has found no water.
    if (!detector || detector->State != FishingSpotDetectorState::Found) return;
    if (Enabled) {
      frame.Add<FishingRodCastProgress>(player_info.EntityRef);
    } else {
      frame.Remove<FishingRodCastProgress>(player_info.EntityRef);
    }
  }
};

/// The hook button was pressed.
class FishingRodHookCmd final : public Command, public IExecuteCommand {
 public:
  // Checks nothing itself, so whoever handles the signal must cope with a press at any moment.
  void Execute(Frame& frame, const PlayerInfo& player_info) const override {
    frame.Signals.OnFishingRodHook(player_info.EntityRef);
  }
};

class AutoStartCatchingFishCmd final : public AddOrRemoveComponentCmd<AutoStartCatchingFish> {};
class AutoWinFishingCmd final : public AddOrRemoveComponentCmd<AutoWinFishing> {};
class AutoLoseFishingCmd final : public AddOrRemoveComponentCmd<AutoLoseFishing> {};
class AutoPlayFishingCmd final : public AddOrRemoveComponentCmd<AutoPlayFishing> {};
class InfiniteFishingCmd final : public AddOrRemoveComponentCmd<InfiniteFishing> {};
// Works on a component of its own, as the others do; it doesn't name the cheats that it is meant
// to end.
class RemoveAllFishingCheatsCmd final : public AddOrRemoveComponentCmd<RemoveAllFishingCheats> {};

}  // namespace tandemere::sim
