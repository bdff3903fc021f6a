#pragma once

#include "simulation/model/components/FishingComponents.h"
#include "simulation/model/events/Event.h"

namespace tandemere::sim {

/// A player began to hold a cast.
struct EventFishingRodCastStarted final : Event<EventFishingRodCastStarted, 14> {
  PlayerRef Player;
  TD_RECORD(EventFishingRodCastStarted, Player)
};

/// A player's cast ended.
struct EventFishingRodCastFinished final : Event<EventFishingRodCastFinished, 15> {
  PlayerRef Player;
  TD_RECORD(EventFishingRodCastFinished, Player)
};

/// A player landed a fish.
struct EventFishCaught final : Event<EventFishCaught, 16> {
  PlayerRef Player;
  sim::Fishing Fishing;
  sim::HookedFish HookedFish;
  const sim::FishData* FishData = nullptr;
  TD_RECORD(EventFishCaught, Player, Fishing, HookedFish, FishData)
};

/// Water came into or went out of a player's reach.
struct EventFishingSpotDetectorStateChanged final : Event<EventFishingSpotDetectorStateChanged, 17> {
  PlayerRef Player;
  sim::FishingSpotDetector FishingSpotDetector;
  TD_RECORD(EventFishingSpotDetectorStateChanged, Player, FishingSpotDetector)
};

/// Where a player's hook meets the water.
struct EventFishingRodHookPositionSet final : Event<EventFishingRodHookPositionSet, 18, Delivery::Any> {
  PlayerRef Player;
  FPVector3 Position;
  TD_RECORD(EventFishingRodHookPositionSet, Player, Position)
};

/// A player's attempt moved on.
struct EventFishingStateChanged final : Event<EventFishingStateChanged, 19, Delivery::Any> {
  PlayerRef Player;
  sim::Fishing Fishing;
  TD_RECORD(EventFishingStateChanged, Player, Fishing)
};

/// A player stopped fishing by moving.
struct EventFishingCancelledByMovement final : Event<EventFishingCancelledByMovement, 20, Delivery::Any> {
  PlayerRef Player;
  TD_RECORD(EventFishingCancelledByMovement, Player)
};

/// A player drew their rod or put it away.
struct EventFishingRodStateChanged final : Event<EventFishingRodStateChanged, 21, Delivery::Any> {
  PlayerRef Player;
  Bool32 IsDrawn;
  TD_RECORD(EventFishingRodStateChanged, Player, IsDrawn)
};

}  // namespace tandemere::sim
