#pragma once

#include <optional>

#include "platform/lockstep/ecs/Transform3D.h"
#include "platform/lockstep/physics/Physics3D.h"
#include "simulation/model/Frame.h"
#include "simulation/model/System.h"
#include "simulation/model/assets/ActionState.h"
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

// What the fishing systems do to a character's attempt.
namespace tandemere::sim::FishingAttempt {

/// Also tells the client.
void SetState(Frame& frame, EntityRef entity, Fishing& fishing, FishingState state);
/// Begins the next wait for a bite.
void Reset(Frame& frame, EntityRef entity, Fishing& fishing, FishDataReference& fish);
/// Takes the hook and its fish away; the state system then puts the character back to looking for water.
void End(Frame& frame, EntityRef entity, Fishing& fishing);
void SetRandomFishData(Frame& frame, FishDataReference& fish);

/// The rules that the match entity names. Throws when there are none.
const FishingGameData& Rules(const Frame& frame);
/// None for a character whose player is away.
PlayerRef PlayerOf(const Frame& frame, EntityRef entity);
/// Asks for an action state, which the current one may refuse.
void Perform(Frame& frame, EntityRef entity, AssetRefActionState state);
/// Holds the character in place, or lets it go.
void SetHeld(Frame& frame, EntityRef entity, bool held);

}  // namespace tandemere::sim::FishingAttempt

namespace tandemere::sim {

struct Grid;

class SetupFishingSpotDetectorSystem final
    : public EntitySystem<Without<FishingSpotDetector, Fishing, Leave>, PlayerInfo> {
  void Update(Frame& frame, EntityRef entity, PlayerInfo&) override { frame.Add<FishingSpotDetector>(entity); }
};

/// Looks for open water in front of each character that isn't fishing, a few cells of the map's grid ahead.
class FishingSpotDetectorSystem final : public EntitySystem<PlayerInfo, Transform3D, FishingSpotDetector> {
 public:
  /// A level offset within the stretch of water that a found spot is known to have free.
  static FPVector3 GetRandomPointAtFishingSpot(Frame& frame);

 private:
  void OnInit(Frame& frame) override;
  void Update(Frame& frame, EntityRef, PlayerInfo& info, Transform3D& transform,
              FishingSpotDetector& detector) override;
  std::optional<FPVector3> FindSpot(const Frame& frame, const Grid& grid, const Transform3D& character);
  std::optional<FPVector3> FindOpenWater(const Frame& frame, const Grid& grid, const FPVector3& cell);

  LayerMask water_;
  LayerMask ground_;
  /// Work space of one query.
  HitCollection3D hits_;
};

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
