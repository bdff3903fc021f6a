#pragma once

#include "simulation/model/System.h"
#include "simulation/model/components/FishingComponents.h"
#include "simulation/model/components/PlayerComponents.h"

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
