/*
 * Applies the fishing cheats by writing straight into the fight's components and, for some,
 * forcing the next state. FishingStateSystem acts on that state in its own update, so a forced win
 * is still landed and scored there.
 */
#include "simulation/systems/fishing/FishingCheatSystems.h"

#include "simulation/model/assets/FishingData.h"
#include "simulation/systems/fishing/FishingAttempt.h"

namespace tandemere::sim {

void RemoveAllFishingCheatsSystem::Update(Frame& frame, EntityRef entity, RemoveAllFishingCheats&) {
  // The request itself goes too, so one request is handled once.
  frame.Remove<RemoveAllFishingCheats>(entity);
  frame.Remove<AutoWinFishing>(entity);
  frame.Remove<AutoLoseFishing>(entity);
  frame.Remove<AutoStartCatchingFish>(entity);
  frame.Remove<AutoPlayFishing>(entity);
  frame.Remove<InfiniteFishing>(entity);
}

void AutoStartCatchingFishSystem::Update(Frame& frame, EntityRef entity, Fishing& fishing, FishDataReference& kind,
                                         AutoStartCatchingFish&) {
  if (fishing.State != FishingState::Idle) return;
  // Idle normally ends by drawing a fish; that step is bypassed here, so the draw has to happen
  // before Catching.
  FishingAttempt::SetRandomFishData(frame, kind);
  FishingAttempt::SetState(frame, entity, fishing, FishingState::Catching);
}

void AutoWinFishingSystem::Update(Frame& frame, EntityRef entity, Fishing& fishing, FishingRodHook& hook,
                                  HookedFish& fish, FishDataReference& kind, AutoWinFishing&) {
  hook.Position = fish.Position;
  // Set before the win is handled, because landing copies this fish for the score.
  fish.Damage = frame.Asset(kind).Stamina;
  FishingAttempt::SetState(frame, entity, fishing, FishingState::Succeeded);
}

void AutoLoseFishingSystem::Update(Frame& frame, EntityRef entity, Fishing& fishing, FishingRodHook& hook,
                                   HookedFish& fish, FishDataReference&, AutoLoseFishing&) {
  hook.Position = 0;
  fish.Damage = 0;
  FishingAttempt::SetState(frame, entity, fishing, FishingState::FailedCatching);
}

void InfiniteFishingSystem::Update(Frame& frame, EntityRef, Fishing&, FishingRodHook&, HookedFish& fish,
                                   FishDataReference& kind, InfiniteFishing&) {
  // Written on each update: with a stamina of 10, damage is put back to 5 whatever happened in
  // between.
  fish.Damage = frame.Asset(kind).Stamina / 2;
}

}  // namespace tandemere::sim
