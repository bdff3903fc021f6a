/*
 * Declares the fishing cheats as systems that run on entities carrying the matching cheat
 * component. One clears the cheats, one shortens the wait, and the rest share a base that needs a
 * hook and a hooked fish, so their updates do nothing before the fight has begun. A cheat
 * component stays on after its update, so it works again in the next fight until a rival or the
 * clearing request removes it.
 */
#pragma once

#include "simulation/model/System.h"
#include "simulation/model/components/FishingComponents.h"

namespace tandemere::sim {

class RemoveAllFishingCheatsSystem final : public EntitySystem<RemoveAllFishingCheats> {
  void Update(Frame& frame, EntityRef entity, RemoveAllFishingCheats&) override;
};

/// Skips the wait and the bite.
class AutoStartCatchingFishSystem final : public EntitySystem<Fishing, FishDataReference, AutoStartCatchingFish> {
  void Update(Frame& frame, EntityRef entity, Fishing& fishing, FishDataReference& kind,
              AutoStartCatchingFish&) override;
};

/// A cheat that bends the fight with a hooked fish. Switching it on switches off the `Rivals`, which contradict it.
template <class Cheat, class... Rivals>
class FightCheatSystem : public EntitySystem<Fishing, FishingRodHook, HookedFish, FishDataReference, Cheat>,
                         public ISignalOnComponentAdded<Cheat> {
  // Expands to one removal per rival, so the cheat added last wins. This happens on adding, even
  // when no fish is hooked yet.
  void OnAdded(Frame& frame, EntityRef entity, Cheat&) override { (frame.Remove<Rivals>(entity), ...); }
};

class AutoWinFishingSystem final
    : public FightCheatSystem<AutoWinFishing, AutoLoseFishing, AutoPlayFishing, InfiniteFishing> {
  void Update(Frame& frame, EntityRef entity, Fishing& fishing, FishingRodHook& hook, HookedFish& fish,
              FishDataReference& kind, AutoWinFishing&) override;
};

class AutoLoseFishingSystem final
    : public FightCheatSystem<AutoLoseFishing, AutoWinFishing, AutoPlayFishing, InfiniteFishing> {
  void Update(Frame& frame, EntityRef entity, Fishing& fishing, FishingRodHook& hook, HookedFish& fish,
              FishDataReference&, AutoLoseFishing&) override;
};

// InfiniteFishing is not listed here, nor this cheat there: one writes the hook's position and the
// other the fish's damage, so both can be on.
class AutoPlayFishingSystem final : public FightCheatSystem<AutoPlayFishing, AutoWinFishing, AutoLoseFishing> {
  void Update(Frame&, EntityRef, Fishing&, FishingRodHook& hook, HookedFish& fish, FishDataReference&,
              AutoPlayFishing&) override {
    hook.Position = fish.Position;
  }
};

class InfiniteFishingSystem final : public FightCheatSystem<InfiniteFishing, AutoWinFishing, AutoLoseFishing> {
  void Update(Frame& frame, EntityRef, Fishing&, FishingRodHook&, HookedFish& fish, FishDataReference& kind,
              InfiniteFishing&) override;
};

}  // namespace tandemere::sim
