#pragma once

#include "simulation/model/System.h"
#include "simulation/model/components/ActionComponents.h"
#include "simulation/model/components/FishingComponents.h"
#include "simulation/model/components/PlayerComponents.h"

namespace tandemere::sim {

/// Turns a character that has cast towards its hook and holds it there, until its attempt is over.
class SetupFishingStateSystem final : public System,
                                      public ISignalOnComponentAdded<Fishing>,
                                      public ISignalOnComponentRemoved<Fishing> {
  void OnAdded(Frame& frame, EntityRef entity, Fishing& fishing) override;
  void OnRemoved(Frame& frame, EntityRef entity, Fishing&) override;
};

/// An attempt: wait, bite, hook, fight, and catch or lose. A missed bite starts the wait again; a press of the hook
/// button at any other moment gives up.
class FishingStateSystem final : public EntitySystem<PlayerInfo, Fishing, FishDataReference, ActionPerformer>,
                                 public ISignalOnFishingRodHook {
  void Update(Frame& frame, EntityRef entity, PlayerInfo& info, Fishing& fishing, FishDataReference& kind,
              ActionPerformer& performer) override;
  void OnFishingRodHook(Frame& frame, EntityRef entity) override;
};

class FishingScoreSystem final : public System, public ISignalOnFishingScoreUpdated {
  void OnFishingScoreUpdated(Frame& frame, EntityRef entity, HookedFish fish, const FishData& fish_data) override;
};

}  // namespace tandemere::sim
