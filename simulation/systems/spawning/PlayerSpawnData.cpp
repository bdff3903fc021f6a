/*
 * Turns a character into a spawn request and a request back into a character. Requests wait in a
 * hash set in the frame's globals, which exists only while SpawnPlayerEntitySystem is enabled, so
 * queueing one also switches that system on. Rebuilding restores identity, action, flags and
 * optional components, but not the position: whoever serves the request places the entity
 * afterwards.
 */
#include "simulation/model/PlayerSpawnData.h"

#include "platform/lockstep/ecs/Transform3D.h"
#include "simulation/model/assets/ActionState.h"
#include "simulation/model/components/MatchComponents.h"
#include "simulation/model/components/ToolComponents.h"
#include "simulation/model/events/PlayerEvents.h"
#include "simulation/model/helpers/FrameExtensions.h"
#include "simulation/systems/spawning/SpawnPlayerEntitySystem.h"

namespace tandemere::sim {
namespace {

using enum CustomPlayerComponents;

/// `TeleportDetails` is not among them: it describes an arrival.
CustomPlayerComponents CarriedComponents(const Frame& frame, EntityRef entity) {
  CustomPlayerComponents components = None;
  if (frame.Has<TestTuvlet>(entity)) components |= TestTuvletType;
  if (frame.Has<BuddyWander>(entity)) components |= BuddyWanderType;
  if (frame.Has<Score>(entity)) components |= ScoreType;
  if (frame.Has<InParty>(entity)) components |= InPartyType;
  if (frame.Has<UsingGameLauncher>(entity)) components |= UsingGameLauncherType;
  if (frame.Has<BrowseBackpack>(entity)) components |= BrowseBackpackType;
  return components;
}

void AddOptionalComponents(Frame& frame, EntityRef entity, const PlayerSpawnData& request) {
  const auto wants = [&](CustomPlayerComponents type) { return IsFlagSet(request.CustomPlayerComponents, type); };
  // The request's party goes into the component, so it has to be set whenever this flag is.
  if (wants(TeleportDetailsType)) frame.Add(entity, TeleportDetails{request.PartyID});
  if (wants(TestTuvletType)) {
    frame.Add<TestTuvlet>(entity);
    frame.Events.SetTuvletAvatar(request.AccountID);
  }
  if (wants(BuddyWanderType)) frame.Add<BuddyWander>(entity);
  if (wants(ScoreType)) frame.Add(entity, Score{request.Score});
  if (wants(InPartyType)) frame.Add<InParty>(entity);
  if (wants(UsingGameLauncherType)) frame.Add<UsingGameLauncher>(entity);
  if (wants(BrowseBackpackType)) frame.Add<BrowseBackpack>(entity);
}

void StartFirstAction(Frame& frame, const PlayerInfo& info, const PlayerSpawnData& request) {
  auto& performer = frame.Get<ActionPerformer>(info.EntityRef);
  const AssetRefActionState requested(request.ActionStateID);
  // Someone who was saved while vanishing starts afresh.
  const bool resumes = requested != performer.PreferredDespawnState && frame.FindAsset(requested);
  // The mods belong to the saved action. When the default state is started instead, the saved mods
  // are left out and the entity keeps its own.
  if (resumes) frame.Get<AvatarMods>(info.EntityRef).Components = request.AvatarMods;
  performer.StartNewState(frame, info, resumes ? requested : performer.DefaultState);
}

}  // namespace

void PlayerSpawnData::Enqueue(Frame& frame, const PlayerSpawnData& request) {
  // This has to come first: enabling the system allocates the set that the next line resolves.
  frame.SystemEnable<SpawnPlayerEntitySystem>();
  const auto queue = frame.Resolve(frame.Globals().PlayerSpawnHashSet);
  // Requests for the same account count as equal even if their positions differ. Removing the
  // older one before adding makes the newest win: of two for one account, at X 1 and then X 2, the
  // second is served.
  if (queue.Remove(request)) {
    Log::Warning("{0}::{1}: duplicate {2} for {3} {4}", "PlayerSpawnData", "Enqueue", "playerSpawnData", "AccountID",
                 request.AccountID);
  }
  queue.Add(request);
}

void PlayerSpawnData::Enqueue(Frame& frame, EntityRef entity) { Enqueue(frame, CreateDataFromEntity(frame, entity)); }

PlayerSpawnData PlayerSpawnData::CreateDataFromEntity(const Frame& frame, EntityRef entity,
                                                      const std::optional<FPVector3>& position) {
  const auto& info = frame.Get<PlayerInfo>(entity);
  const auto& flags = frame.Get<CharacterFlagsSet>(entity);
  PlayerSpawnData request{
      .PlayerSpawnStrategy = position ? PlayerSpawnStrategy::ClosestPointOnGrid : PlayerSpawnStrategy::EntryPoint,
      .PlayerRef = info.Player,
      .CustomPlayerComponents = CarriedComponents(frame, entity),
      .Position = position.value_or(FPVector3::Zero()),
      .RotationEuler = frame.Get<Transform3D>(entity).Rotation.AsEuler(),
      .AccountID = info.AccountID,
      .FlagsBase = flags.FlagsBase,
      .FlagsActionSystem = flags.FlagsActionSystem,
  };
  // What is saved is the performer's default state, not the action it is playing at the moment.
  // The mods are saved only along with it, since they are applied only when that action resumes.
  if (const AssetRefActionState state = frame.Get<ActionPerformer>(entity).DefaultState; state.IsValid()) {
    request.ActionStateID = state.Id;
    request.AvatarMods = frame.Get<sim::AvatarMods>(entity).Components;
  }
  // CarriedComponents has recorded that there is a score; this adds its value.
  if (const auto* score = frame.TryGet<sim::Score>(entity)) request.Score = score->Value;
  return request;
}

EntityRef PlayerSpawnData::CreateEntityFromData(Frame& frame) const {
  const EntityRef entity = FrameExtensions::CreateDefaultPlayerEntity(frame);
  const PlayerInfo info{.Player = PlayerRef, .EntityRef = entity, .AccountID = AccountID};
  frame.Set(entity, info);
  StartFirstAction(frame, info, *this);

  // The saved flags are written after the first action has started, so that they replace whatever
  // it set, and before RefreshFlags, so that it works from them.
  auto& flags = frame.Get<CharacterFlagsSet>(entity);
  flags.FlagsBase = FlagsBase;
  flags.FlagsActionSystem = FlagsActionSystem;
  flags.RefreshFlags(frame, info);

  AddOptionalComponents(frame, entity, *this);
  // Listeners find identity, action, flags and optional components in place, but the transform is
  // not yet that of the spawn point.
  frame.Signals.OnPlayerEntitySpawned(entity);
  return entity;
}

}  // namespace tandemere::sim
