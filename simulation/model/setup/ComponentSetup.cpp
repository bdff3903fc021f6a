#include "simulation/model/setup/Game.h"

#include "platform/lockstep/ai/HFSMAgent.h"
#include "platform/lockstep/ai/ReservedAgents.h"
#include "platform/lockstep/ecs/Schema.h"
#include "simulation/model/Frame.h"
#include "simulation/model/PresentationState.h"
#include "simulation/model/Prototypes.h"
#include "simulation/model/assets/ActionState.h"
#include "simulation/model/components/BackpackComponents.h"
#include "simulation/model/components/CharacterComponents.h"
#include "simulation/model/components/ControllerComponents.h"
#include "simulation/model/components/FishingComponents.h"
#include "simulation/model/components/HexagonComponents.h"
#include "simulation/model/components/KickComponents.h"
#include "simulation/model/components/LifetimeComponents.h"
#include "simulation/model/components/MatchComponents.h"
#include "simulation/model/components/PlayerComponents.h"
#include "simulation/model/components/PortalComponents.h"
#include "simulation/model/components/ToolComponents.h"

namespace tandemere::sim {
namespace {

/// The size is checked, so that a component's layout doesn't change by accident.
template <class T, size_t kSize, class Prototype = ComponentPrototypeOf<T>>
void Add(Schema& schema) {
  static_assert(sizeof(T) == kSize);
  schema.AddComponent<T, Prototype>();
}

}  // namespace

void RegisterComponents(Schema& schema) {
  schema.AddGlobal<FrameGlobals>();

  // The order gives the component type ids, on which snapshots and the order of materialisation depend.
  schema.AddComponent<AIBlackboardComponent>();
  schema.AddComponent<AIBlackboardInitializerRef>();
  Add<ActionPerformer, 40>(schema);
  Add<AutoLoseFishing, 4>(schema);
  Add<AutoPlayFishing, 4>(schema);
  Add<AutoStartCatchingFish, 4>(schema);
  Add<AutoWinFishing, 4>(schema);
  Add<Avatar, 160, NotAuthored>(schema);
  Add<AvatarMods, 64>(schema);
  schema.AddComponent<BTAgent>();
  Add<Backpack, 16>(schema);
  Add<BeachBall, 4>(schema);
  Add<BrowseBackpack, 4>(schema);
  Add<BuddyWander, 16>(schema);
  Add<CharacterFlagsSet, 12, NotAuthored>(schema);
  Add<CharacterPhysicsDataRef, 8, CharacterPhysicsDataRef_Prototype>(schema);
  Add<CharacterPhysicsInput, 24, NotAuthored>(schema);
  Add<CharacterPhysicsJump, 8, NotAuthored>(schema);
  Add<Coin, 4>(schema);
  schema.AddComponent<CompoundBTAgent>();
  Add<Cooldown, 8>(schema);
  Add<Destroy, 4>(schema);
  Add<Desync, 128>(schema);
  Add<Dice, 4>(schema);
  Add<DiceRolling, 4>(schema);
  Add<DrawFishingRod, 4>(schema);
  Add<EffectiveContact, 128, NotAuthored>(schema);
  Add<EffectiveContactFrame, 4, NotAuthored>(schema);
  Add<EndDiceRoll, 4>(schema);
  Add<FeatureFlagInactive, 4>(schema);
  Add<FishDataReference, 8>(schema);
  Add<Fishing, 24>(schema);
  Add<FishingGameDataReference, 8>(schema);
  Add<FishingRodCastProgress, 8>(schema);
  Add<FishingRodHook, 32>(schema);
  Add<FishingSpotDetector, 32>(schema);
  Add<FlipCoin, 4>(schema);
  schema.AddComponent<GOAPAgent>();
  schema.AddComponent<GOAPData>();
  Add<GhostVerticesTest, 40, NotAuthored>(schema);
  Add<GhostVerticesTestDataRef, 8>(schema);
  schema.AddComponent<HFSMAgent>();
  Add<HFSMCompoundAgent, 4>(schema);
  Add<Hexagon, 12, Hexagon_Prototype>(schema);
  Add<HexagonMatch, 24>(schema);
  Add<HitStop, 56>(schema);
  Add<HookedFish, 48>(schema);
  Add<InParty, 4>(schema);
  Add<InfiniteFishing, 4>(schema);
  Add<KickDataRef, 8>(schema);
  Add<KickTarget, 88>(schema);
  Add<KickTargetDataRef, 8>(schema);
  Add<Leave, 16>(schema);
  Add<MatchDataReference, 8>(schema);
  Add<MatchPlayer, 4>(schema);
  Add<MatchRespawnPlayers, 8>(schema);
  Add<MatchRound, 4>(schema);
  Add<MatchSpawnPoint, 4>(schema);
  Add<MatchState, 4>(schema);
  Add<MatchSummaryTimeLeft, 8>(schema);
  Add<MatchTimeLeft, 8>(schema);
  Add<MatchWarmupTimeLeft, 8>(schema);
  Add<Overlay, 280, NotAuthored>(schema);
  Add<Owner, 8>(schema);
  Add<PlayerControlledEntitySpawner, 4>(schema);
  Add<PlayerController, 84>(schema);
  Add<PlayerControllerEntitySpawner, 8>(schema);
  Add<PlayerControllerRef, 8, NotAuthored>(schema);
  Add<PlayerInfo, 144>(schema);
  Add<PlayerInput, 56>(schema);
  Add<PortalMembers, 4>(schema);
  Add<PresentationFrame, 104, NotAuthored>(schema);
  Add<PresentationID, 4, PresentationID_Prototype>(schema);
  Add<RPS, 4>(schema);
  Add<RemoveAllFishingCheats, 4>(schema);
  Add<RestoreHexagon, 8, NotAuthored>(schema);
  Add<Score, 4>(schema);
  Add<SelfDestruct, 8>(schema);
  Add<SetRPS, 4>(schema);
  Add<SpaceCustomization, 4>(schema);
  Add<SpinNFall, 64>(schema);
  Add<StartDiceRoll, 4>(schema);
  Add<StaticTransform, 4>(schema);
  Add<TagGameDataReference, 8>(schema);
  Add<TagGameIt, 4>(schema);
  Add<TeleportDetails, 128>(schema);
  Add<TestTuvlet, 4>(schema);
  Add<TestLabel, 128>(schema);
  schema.AddComponent<UTAgent>();
  Add<UsingGameLauncher, 4>(schema);
  Add<VoiceChat, 12, NotAuthored>(schema);
  Add<_CharacterPhysicsDataRef, 8, _CharacterPhysicsDataRef_Prototype>(schema);
}

}  // namespace tandemere::sim
