#pragma once

#include "simulation/model/System.h"
#include "simulation/model/components/ActionComponents.h"
#include "simulation/model/components/FishingComponents.h"
#include "simulation/model/components/PlayerComponents.h"

namespace tandemere::sim {

class SetupDrawFishingRodSystem final : public EntitySystem<Without<DrawFishingRod>, PlayerInfo> {
  void Update(Frame& frame, EntityRef entity, PlayerInfo&) override { frame.Add<DrawFishingRod>(entity); }
};

/// Has a character draw its rod as soon as it stands still.
class DrawFishingRodSystem final : public EntitySystem<Without<Leave>, PlayerInfo, DrawFishingRod, ActionPerformer> {
  void Update(Frame& frame, EntityRef, PlayerInfo& info, DrawFishingRod& rod, ActionPerformer& performer) override;
};

/// Ends whatever a leaving character was doing with its rod.
class PutAwayFishingRodSystem final : public EntitySystem<PlayerInfo, ActionPerformer, Leave, DrawFishingRod> {
  void Update(Frame& frame, EntityRef entity, PlayerInfo& info, ActionPerformer& performer, Leave& leave,
              DrawFishingRod& rod) override;
};

/// Fills the bar of a held cast. Only a verified frame completes it, so that no attempt starts on a guess.
class FishingRodCastSystem final : public EntitySystem<FishingRodCastProgress, FishingSpotDetector>,
                                   public ISignalOnComponentAdded<FishingRodCastProgress>,
                                   public ISignalOnComponentRemoved<FishingRodCastProgress> {
  void Update(Frame& frame, EntityRef entity, FishingRodCastProgress& cast, FishingSpotDetector& detector) override;
  void OnAdded(Frame& frame, EntityRef entity, FishingRodCastProgress&) override;
  void OnRemoved(Frame& frame, EntityRef entity, FishingRodCastProgress&) override;
};

/// Gives up the attempt when the stick is pushed all the way, except while reeling.
class FishingCancellationInputSystem final : public EntitySystem<PlayerInfo, Fishing> {
  void Update(Frame& frame, EntityRef entity, PlayerInfo& info, Fishing& fishing) override;
};

}  // namespace tandemere::sim

// The fight with a hooked fish: it darts along a bar, and the player keeps a marker on it until it is worn out.
namespace tandemere::sim {

/// Sets a newly hooked fish up, and gives it a new place to swim to whenever it has reached the last.
class HookedFishSystem final : public EntitySystem<FishDataReference, HookedFish>,
                               public ISignalOnComponentAdded<HookedFish> {
  void Update(Frame& frame, EntityRef, FishDataReference& kind, HookedFish& fish) override;
  void OnAdded(Frame& frame, EntityRef entity, HookedFish& fish) override;
};

/// Moves the marker and the fish, and tires or rests the fish. The fish comes and goes with the hook.
class FishingRodHookSystem final : public EntitySystem<Fishing, FishDataReference, FishingRodHook, HookedFish>,
                                   public ISignalOnComponentAdded<FishingRodHook>,
                                   public ISignalOnComponentRemoved<FishingRodHook>,
                                   public ISignalOnFishingRodReel {
  void Update(Frame& frame, EntityRef entity, Fishing& fishing, FishDataReference& kind, FishingRodHook& hook,
              HookedFish& fish) override;
  void OnAdded(Frame& frame, EntityRef entity, FishingRodHook&) override { frame.Add<HookedFish>(entity); }
  void OnRemoved(Frame& frame, EntityRef entity, FishingRodHook&) override { frame.Remove<HookedFish>(entity); }
  void OnFishingRodReel(Frame& frame, EntityRef entity, Bool32 value) override;
};

/// Reports each press and release of the reel button.
class FishingRodHookInputSystem final : public EntitySystem<PlayerInfo, FishingRodHook> {
  void Update(Frame& frame, EntityRef entity, PlayerInfo& info, FishingRodHook& hook) override;
};

}  // namespace tandemere::sim
