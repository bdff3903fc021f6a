#pragma once

#include "platform/lockstep/math/FPVector3.h"
#include "simulation/model/AssetRefs.h"
#include "simulation/model/FrameEvents.h"

namespace tandemere::sim {

/// The steps of an attempt to catch a fish.
enum class FishingState : int32_t { Idle, Luring, FailedLuring, Catching, FailedCatching, Succeeded, Ended };
TD_ENUM_NAMES(FishingState, Idle, Luring, FailedLuring, Catching, FailedCatching, Succeeded, Ended)

/// Whether there is water within reach.
enum class FishingSpotDetectorState : int32_t { NotFound, Found };
TD_ENUM_NAMES(FishingSpotDetectorState, NotFound, Found)

/// Scales a fish's score.
enum class FishRarity : int32_t { Garbage, Common, Uncommon, Rare, Epic };
TD_ENUM_NAMES(FishRarity, Garbage, Common, Uncommon, Rare, Epic)

/// Where the rod's marker starts, relative to the window in which it tires the fish.
enum class FishingRodHookSpawnStrategy : int32_t { RandomOut, RandomIn, Min, Max, Mid };
TD_ENUM_NAMES(FishingRodHookSpawnStrategy, RandomOut, RandomIn, Min, Max, Mid)

/// Names the fishing game's rules.
struct FishingGameDataReference {
  static constexpr bool kSingleton = true;

  AssetRefFishingGameData Value;
  TD_RECORD(FishingGameDataReference, Value)
};

/// Whether the player's rod is drawn.
struct DrawFishingRod {
  Bool32 Value;
  TD_RECORD(DrawFishingRod, Value)
};

/// Present while a cast is held.
struct FishingRodCastProgress {
  /// Seconds held, up to the maximum that the rules set.
  FP TimeElapsed;
  TD_RECORD(FishingRodCastProgress, TimeElapsed)
};

/// Whether a player could cast from here, and to where.
struct FishingSpotDetector {
  FishingSpotDetectorState State{};
  FPVector3 Position;
  TD_RECORD(FishingSpotDetector, State, Position)
};

/// On a player whose line is in the water.
struct Fishing {
  FishingState State{};
  /// Attempts begun since the cast.
  int32_t TotalAttemptCount = 0;
  /// In seconds.
  FP CurrentAttemptTimeElapsed;
  /// The second of this attempt at which a fish turns up.
  FP StartLuringAt;
  TD_RECORD(Fishing, State, TotalAttemptCount, CurrentAttemptTimeElapsed, StartLuringAt)

  bool IsFirstAttempt() const { return TotalAttemptCount < 2; }
};

/// The fish that is being lured or is on the hook.
struct FishDataReference {
  AssetRefFishData Value;
  TD_RECORD(FishDataReference, Value)
};

/// The fish on the hook. Positions run from 0 to 1 along the reel bar.
struct HookedFish {
  /// -1, 0 or 1.
  int32_t Direction = 0;
  /// Counts towards its stamina.
  FP Damage;
  FP NextPosition;
  FP Position;
  FP Speed;
  FP Weight;
  TD_RECORD(HookedFish, Direction, Damage, NextPosition, Position, Speed, Weight)
};

/// The rod's marker on the reel bar.
struct FishingRodHook {
  Bool32 IsReelingIn;
  /// From 0 to 1.
  FP Position;
  /// In seconds.
  FP ReelTimeElapsed;
  FP Speed;
  TD_RECORD(FishingRodHook, IsReelingIn, Position, ReelTimeElapsed, Speed)
};

/// A cheat: a fish is on the hook at once.
struct AutoStartCatchingFish : Tag {
  TD_RECORD(AutoStartCatchingFish)
};

/// A cheat: a hooked fish is caught.
struct AutoWinFishing : Tag {
  TD_RECORD(AutoWinFishing)
};

/// A cheat: a hooked fish gets away.
struct AutoLoseFishing : Tag {
  TD_RECORD(AutoLoseFishing)
};

/// A cheat: the reel plays itself.
struct AutoPlayFishing : Tag {
  TD_RECORD(AutoPlayFishing)
};

/// A cheat: the fight with a fish never ends.
struct InfiniteFishing : Tag {
  TD_RECORD(InfiniteFishing)
};

/// A request to take all of a player's fishing cheats away.
struct RemoveAllFishingCheats : Tag {
  TD_RECORD(RemoveAllFishingCheats)
};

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
