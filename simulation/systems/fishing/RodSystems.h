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
