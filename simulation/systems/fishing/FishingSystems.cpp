/*
 * Runs the whole course of fishing, from finding water to scoring a catch. The detector keeps a
 * spot up to date; adding Fishing consumes that spot, locks the character and starts the first
 * wait. The state system then advances the attempt, with the FishingAttempt functions doing the
 * shared work, and the cheats step in by changing the same components. Removing Fishing restores
 * the detector, which closes the circle. State is held in components on the entity, while the
 * detector system itself keeps only its layer masks and a reusable hit collection.
 */
#include "simulation/systems/fishing/FishingSystems.h"

#include "platform/lockstep/assets/AssetDatabase.h"
#include "platform/lockstep/math/FP.h"
#include "simulation/model/assets/ActionState.h"
#include "simulation/model/assets/EnvironmentExtraData.h"
#include "simulation/model/assets/FishingData.h"
#include "simulation/model/components/CharacterComponents.h"
#include "simulation/model/components/FishingComponents.h"
#include "simulation/model/components/MatchComponents.h"
#include "simulation/model/components/PlayerComponents.h"
#include "simulation/model/helpers/MathExtensions.h"

namespace tandemere::sim {
namespace {

/// The seconds since the fish stopped waiting to be hooked; negative while it still does.
FP SinceBiteEnded(const Frame& frame, const Fishing& fishing, const FishDataReference& kind) {
  // All three times share the clock that Reset zeroes. For a bite at 4 seconds with a timeout of
  // 3, the result at 5 is -2, at 7 it is 0 and at 9 it is 2.
  return fishing.CurrentAttemptTimeElapsed - fishing.StartLuringAt - frame.Asset(kind).MaxHookTimeoutInSeconds;
}

void Land(Frame& frame, const PlayerInfo& info, Fishing& fishing, const FishData& fish_data) {
  // A copy outlives the component, which disappears when End removes the hook. The signal and the
  // event both use it, so they have to run before End.
  const HookedFish fish = frame.Get<HookedFish>(info.EntityRef);
  frame.Signals.OnFishingScoreUpdated(info.EntityRef, fish, fish_data);
  frame.Events.FishCaught(info.Player, fishing, fish, &fish_data);
  FishingAttempt::End(frame, info.EntityRef, fishing);
}

}  // namespace

void SetupFishingStateSystem::OnAdded(Frame& frame, EntityRef entity, Fishing& fishing) {
  FishingAttempt::SetHeld(frame, entity, true);
  // Requires a detector on the entity when Fishing is added. The offset spreads hooks over the
  // free water around the spot.
  const FPVector3 hook =
      frame.Get<FishingSpotDetector>(entity).Position + FishingSpotDetectorSystem::GetRandomPointAtFishingSpot(frame);
  Transform3D& transform = frame.Get<Transform3D>(entity);
  // Levels the direction: for a hook at (3, 0, 4) and a character at (0, 1, 0), it becomes (3, 0,
  // 4) rather than (3, -1, 4).
  const FPVector3 towards_hook = FPVector3{hook.X, transform.Position.Y, hook.Z} - transform.Position;
  transform.Rotation = FPQuaternion::LookRotation(towards_hook, transform.Up());

  frame.Remove<FishingSpotDetector>(entity);
  frame.Add<FishDataReference>(entity);
  // Needs the fish reference added just above, since Reset empties it for the new wait.
  FishingAttempt::Reset(frame, entity, fishing, frame.Get<FishDataReference>(entity));
  // The hook point is kept in no component here. Later retries go through Reset alone, so they
  // neither pick nor announce a new one.
  frame.Events.FishingRodHookPositionSet(FishingAttempt::PlayerOf(frame, entity), hook);
}

void SetupFishingStateSystem::OnRemoved(Frame& frame, EntityRef entity, Fishing&) {
  // Skips the return to searching when the entity itself is being destroyed.
  if (frame.DestroyPending(entity)) return;
  FishingAttempt::SetHeld(frame, entity, false);
  frame.Remove<FishDataReference>(entity);
  frame.Add<FishingSpotDetector>(entity);
}

void FishingStateSystem::Update(Frame& frame, EntityRef entity, PlayerInfo& info, Fishing& fishing,
                                FishDataReference& kind, ActionPerformer& performer) {
  const FishingGameData& rules = FishingAttempt::Rules(frame);
  // Advanced before the switch, so the checks below already include this frame.
  fishing.CurrentAttemptTimeElapsed += frame.DeltaTime;
  switch (fishing.State) {
    case FishingState::Idle:
      if (fishing.CurrentAttemptTimeElapsed < fishing.StartLuringAt) break;
      // The fish is drawn only when the wait is over, and before the state changes, because Luring
      // reads its timeout from the fish's data.
      FishingAttempt::SetRandomFishData(frame, kind);
      FishingAttempt::SetState(frame, entity, fishing, FishingState::Luring);
      break;
    case FishingState::Luring:
      if (SinceBiteEnded(frame, fishing, kind) >= 0)
        FishingAttempt::SetState(frame, entity, fishing, FishingState::FailedLuring);
      break;
    case FishingState::FailedLuring:
      // The clock is not restarted on failure, so this pause follows directly on the lost bite: if
      // the bite ended at 7 and the pause is 2, the next wait begins at 9.
      if (SinceBiteEnded(frame, fishing, kind) >= rules.FailureTimeoutInSeconds)
        FishingAttempt::Reset(frame, entity, fishing, kind);
      break;
    case FishingState::Catching:
      // FishingRodHookSystem answers this by adding HookedFish, and only then do the fight cheats
      // match the entity.
      frame.Add<FishingRodHook>(entity);
      performer.StartNewState(frame, info, rules.CatchingAction);
      break;
    case FishingState::FailedCatching: FishingAttempt::End(frame, entity, fishing); break;
    case FishingState::Succeeded: Land(frame, info, fishing, frame.Asset(kind)); break;
    case FishingState::Ended:
      // Calls the performer directly, unlike Perform, because the system's filter already
      // guarantees both components.
      performer.StartNewState(frame, info, rules.RetrieveAction);
      // Triggers OnRemoved above, which unlocks the character. Nothing may touch the fishing
      // reference after this.
      frame.Remove<Fishing>(entity);
      break;
  }
}

void FishingStateSystem::OnFishingRodHook(Frame& frame, EntityRef entity) {
  Fishing* fishing = frame.TryGet<Fishing>(entity);
  // The signal can arrive for a character that has no attempt running.
  if (!fishing) return;
  if (fishing->State == FishingState::Luring) {
    FishingAttempt::SetState(frame, entity, *fishing, FishingState::Catching);
  } else {
    // Leaves Fishing in place; the next update sees Ended, plays the retrieve action and removes
    // it.
    FishingAttempt::End(frame, entity, *fishing);
  }
}

void FishingScoreSystem::OnFishingScoreUpdated(Frame& frame, EntityRef entity, HookedFish fish,
                                               const FishData& fish_data) {
  // The total is raised first, so whoever handles the event finds the new score.
  frame.Get<Score>(entity).Value += CalculateScore(fish, fish_data);
  frame.Events.ScoreUpdated(frame.Get<PlayerInfo>(entity));
}

}  // namespace tandemere::sim

namespace tandemere::sim::FishingAttempt {

void SetState(Frame& frame, EntityRef entity, Fishing& fishing, FishingState state) {
  fishing.State = state;
  // Anything that writes the state without this call leaves listeners with the old one.
  frame.Events.FishingStateChanged(PlayerOf(frame, entity), fishing);
}

void Reset(Frame& frame, EntityRef entity, Fishing& fishing, FishDataReference& fish) {
  const FishingGameData& rules = Rules(frame);
  // The count is read before it is raised, so the first retry casts again too.
  Perform(frame, entity, fishing.IsFirstAttempt() ? rules.CastAction : rules.IdleAction);
  fish.Value = {};
  fishing.CurrentAttemptTimeElapsed = 0;
  // Raised after the choice of action, which depends on whether this is the first attempt.
  ++fishing.TotalAttemptCount;
  // Drawn from the frame's own generator, and compared with the clock zeroed above. A new wait
  // therefore gets its own random length.
  fishing.StartLuringAt = frame.RNG.NextInclusive(rules.MinHookTimeInSeconds, rules.MaxHookTimeInSeconds);
  SetState(frame, entity, fishing, FishingState::Idle);
}

void End(Frame& frame, EntityRef entity, Fishing& fishing) {
  // The fish leaves with the hook through FishingRodHookSystem, so callers must copy what they
  // need from it beforehand.
  frame.Remove<FishingRodHook>(entity);
  SetState(frame, entity, fishing, FishingState::Ended);
}

void SetRandomFishData(Frame& frame, FishDataReference& fish) { fish.Value = Rules(frame).GetRandomFish(frame); }

const FishingGameData& Rules(const Frame& frame) { return RequireAsset(FindFishingGameData(frame)); }

PlayerRef PlayerOf(const Frame& frame, EntityRef entity) {
  const PlayerInfo* info = frame.TryGet<PlayerInfo>(entity);
  return info ? info->Player : PlayerRef();
}

void Perform(Frame& frame, EntityRef entity, AssetRefActionState state) {
  const PlayerInfo* info = frame.TryGet<PlayerInfo>(entity);
  ActionPerformer* performer = frame.TryGet<ActionPerformer>(entity);
  // The action is optional: an entity without player info or a performer goes through the same
  // fishing states unanimated.
  if (info && performer) performer->StartNewState(frame, *info, state);
}

void SetHeld(Frame& frame, EntityRef entity, bool held) {
  // Unlike Perform, this insists on its component, so a character without the flags must not be
  // passed in.
  CharacterFlagsSet& flags = frame.Get<CharacterFlagsSet>(entity);
  if (held) {
    flags.LockCharacterKinematic(frame, entity);
  } else {
    flags.UnlockCharacterKinematic(frame, entity);
  }
}

}  // namespace tandemere::sim::FishingAttempt

namespace tandemere::sim {
namespace {

// The shore is looked for from two units above a cell to two below it, open water down to four below it.
constexpr FPVector3 kUp{0, 2, 0};
// Serves as the sweep's travel and as the line's end offset, which is why the same value reaches
// different depths. From a cell at height 0, the sweep stops at -2 and the line at -4.
constexpr FPVector3 kDown{0, -4, 0};
constexpr QueryOptions kStatics = QueryOptions::HitStatics | QueryOptions::HitTriggers;

const Grid& GridOf(const Frame& frame) {
  return RequireAsset(EnvironmentExtraDataExtensions::GetEnvironmentExtraData(frame)).Grid;
}

// Shared by the shore sweep, the open water test and the random hook offset. With a scale of 2 it
// is 0.5; changing it for one use alone could put hooks outside the tested water.
FP ProbeRadius(const Grid& grid) { return grid.Scale / 4; }

}  // namespace

FPVector3 FishingSpotDetectorSystem::GetRandomPointAtFishingSpot(Frame& frame) {
  const FPVector2 point = RandomExtensions::RandomPointInCircle(frame, ProbeRadius(GridOf(frame)));
  // The flat point's second axis becomes depth, so the offset leaves the spot's height alone.
  return {point.X, 0, point.Y};
}

void FishingSpotDetectorSystem::OnInit(Frame& frame) {
  water_ = frame.SimulationConfig().GetLayerMask({"Water"});
  // Includes Default so that ground lying over water is hit as well and can rule a cell out.
  ground_ = frame.SimulationConfig().GetLayerMask({"Default", "Water"});
}

void FishingSpotDetectorSystem::Update(Frame& frame, EntityRef, PlayerInfo& info, Transform3D& transform,
                                       FishingSpotDetector& detector) {
  const std::optional<FPVector3> spot = FindSpot(frame, GridOf(frame), transform);
  // A failed search stores the zero vector, which is also a possible place, so readers must go by
  // the state.
  detector.Position = spot.value_or(FPVector3());
  const auto state = spot ? FishingSpotDetectorState::Found : FishingSpotDetectorState::NotFound;
  // Stores the new state and compares the old one in a single step, which keeps an unchanged
  // result from raising an event on each update.
  if (std::exchange(detector.State, state) != state)
    frame.Events.FishingSpotDetectorStateChanged(info.Player, detector);
}

// The shore is the character's own cell or the next. The spot lies two cells beyond it, or failing that one.
std::optional<FPVector3> FishingSpotDetectorSystem::FindSpot(const Frame& frame, const Grid& grid,
                                                             const Transform3D& character) {
  const auto cell_of = [&](const FPVector3& position) {
    FPVector3 cell = grid.NormalizeWorldPosition(position);
    // Cells above the character are pulled down to its height, so the search does not begin from
    // high ground ahead. Lower cells keep their own height.
    cell.Y = FPMath::Min(cell.Y, character.Position.Y);
    return cell;
  };
  const FPVector3 step = character.Forward() * grid.Scale;
  const FPVector3 own = cell_of(character.Position);
  // With a scale of 1 and the character at 0 facing along an axis, the shores tried are 0 and 1.
  // Shore 0 leads to cells 1 and 2, shore 1 to cells 2 and 3.
  for (const FPVector3& shore : {own, cell_of(own + step)}) {
    // Looks for the water layer alone, so ground in the same column does not stop a cell from
    // being a shore.
    if (!Physics3D::SweepSphere(frame, shore + kUp, ProbeRadius(grid), kDown, {water_, kStatics})) continue;
    const FPVector3 nearer = cell_of(shore + step);
    const std::optional<FPVector3> farther = FindOpenWater(frame, grid, cell_of(nearer + step));
    // Prefers the cell farther out. Returning here means the second shore is tried only if the
    // first had no water at all.
    return farther ? farther : FindOpenWater(frame, grid, nearer);
  }
  return std::nullopt;
}

std::optional<FPVector3> FishingSpotDetectorSystem::FindOpenWater(const Frame& frame, const Grid& grid,
                                                                  const FPVector3& cell) {
  const auto is_water = [this](const Hit3D& hit) { return water_.Contains(hit.Layer); };
  Physics3D::LineCastAll(frame, cell + kUp, cell + kDown, {ground_, kStatics}, hits_);
  // The first hit must be water; the emptiness test also guards the call to front.
  if (hits_.empty() || !is_water(hits_.front())) return std::nullopt;

  // Taken from the hits before the overlap query below reuses the collection.
  FPVector3 surface = grid.NormalizeWorldPosition(hits_.front().Point);
  // Puts back the height of the water itself, which normalising to the grid need not keep.
  surface.Y = hits_.front().Point.Y;
  Physics3D::OverlapSphere(frame, surface, ProbeRadius(grid), {ground_, kStatics}, hits_);
  // A single hit on another layer, such as a bank reaching into the circle, rejects the cell. An
  // empty result is refused separately, because all_of would accept it.
  if (hits_.empty() || !std::ranges::all_of(hits_, is_water)) return std::nullopt;
  return hits_.back().Point;
}

void RemoveAllFishingCheatsSystem::Update(Frame& frame, EntityRef entity, RemoveAllFishingCheats&) {
  // Removes the trigger along with the cheats, so a cheat added later is not wiped by the same
  // request. Values already written to the hook or the fish stay as they are.
  frame.Remove<RemoveAllFishingCheats>(entity);
  frame.Remove<AutoWinFishing>(entity);
  frame.Remove<AutoLoseFishing>(entity);
  frame.Remove<AutoStartCatchingFish>(entity);
  frame.Remove<AutoPlayFishing>(entity);
  frame.Remove<InfiniteFishing>(entity);
}

void AutoStartCatchingFishSystem::Update(Frame& frame, EntityRef entity, Fishing& fishing, FishDataReference& kind,
                                         AutoStartCatchingFish&) {
  // Other states are left alone, so a running fight is not restarted. Each Reset returns to Idle,
  // where the cheat applies again.
  if (fishing.State != FishingState::Idle) return;
  FishingAttempt::SetRandomFishData(frame, kind);
  FishingAttempt::SetState(frame, entity, fishing, FishingState::Catching);
}

void AutoWinFishingSystem::Update(Frame& frame, EntityRef entity, Fishing& fishing, FishingRodHook& hook,
                                  HookedFish& fish, FishDataReference& kind, AutoWinFishing&) {
  hook.Position = fish.Position;
  // Damage equal to the full stamina goes into the copy that Land hands to scoring.
  fish.Damage = frame.Asset(kind).Stamina;
  FishingAttempt::SetState(frame, entity, fishing, FishingState::Succeeded);
}

void AutoLoseFishingSystem::Update(Frame& frame, EntityRef entity, Fishing& fishing, FishingRodHook& hook,
                                   HookedFish& fish, FishDataReference&, AutoLoseFishing&) {
  hook.Position = 0;
  fish.Damage = 0;
  // Leads to End without passing through Land, so no score is added.
  FishingAttempt::SetState(frame, entity, fishing, FishingState::FailedCatching);
}

void InfiniteFishingSystem::Update(Frame& frame, EntityRef, Fishing&, FishingRodHook&, HookedFish& fish,
                                   FishDataReference& kind, InfiniteFishing&) {
  // Overwrites the fight's progress on each update: for a stamina of 8, damage returns to 4.
  fish.Damage = frame.Asset(kind).Stamina / 2;
}

}  // namespace tandemere::sim
