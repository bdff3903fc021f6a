/*
 * Empties the spawn queue on a verified frame and gives each request a character and a place. An
 * account that already has a character gets it moved; otherwise the request creates one. The place
 * is the saved position, or the nearest free cell around a wanted position or an entry point,
 * found by a breadth-first search that hands out no cell twice in a round. The queue lives in the
 * frame and is allocated and freed as the system is enabled and disabled. Characters that leave
 * the global bounds come back through the same queue.
 */
#include "simulation/systems/spawning/SpawnPlayerEntitySystem.h"

#include <algorithm>

#include "platform/lockstep/assets/AssetDatabase.h"
#include "platform/lockstep/ecs/Transform3D.h"
#include "simulation/model/Frame.h"
#include "simulation/model/PlayerJoin.h"
#include "simulation/model/assets/ActionState.h"
#include "simulation/model/assets/EnvironmentExtraData.h"
#include "simulation/model/components/LifetimeComponents.h"
#include "simulation/model/components/MatchComponents.h"
#include "simulation/model/components/PlayerComponents.h"
#include "simulation/model/components/ToolComponents.h"
#include "simulation/model/events/SpaceEvents.h"
#include "simulation/model/helpers/FrameExtensions.h"
#include "simulation/systems/character/PhysicsBodyExtensions.h"

namespace tandemere::sim {

LayerMask SpawnPlayerEntitySystem::GetLayerMask(const Frame& frame) {
  return frame.SimulationConfig().GetLayerMask({"Dynamic Objects", "Players"});
}

void SpawnPlayerEntitySystem::OnInit(Frame& frame) {
  // Without this data `search_` stays empty, which is how Serve recognizes a map that can only
  // restore saved positions.
  if (EnvironmentExtraDataExtensions::TryGetEnvironmentExtraData(frame, environment_)) {
    // The search keeps a reference to this grid, so the environment data has to stay alive as long
    // as the system uses it.
    search_.emplace(environment_->Grid, GetLayerMask(frame));
  } else {
    Log::Info("[SpawnPlayerEntitySystem] No environmentExtraData provided.");
  }
}

// The set lives exactly as long as the system is enabled. Enqueue relies on this when it enables
// the system before resolving the set.
void SpawnPlayerEntitySystem::OnEnabled(Frame& frame) { frame.Allocate(frame.Globals().PlayerSpawnHashSet); }

void SpawnPlayerEntitySystem::OnDisabled(Frame& frame) { frame.Free(frame.Globals().PlayerSpawnHashSet); }

void SpawnPlayerEntitySystem::Update(Frame& frame) {
  // The queue is left untouched here, so the requests are still waiting when a verified frame
  // comes.
  if (frame.IsPredicted()) return;
  // The queue is given up first, so that whatever reacts to a spawn can queue for the next tick.
  const auto queue = frame.Elements(frame.Globals().PlayerSpawnHashSet);
  // The requests are copied because disabling the system frees the set they are stored in. A
  // request queued while the round is served enables the system again and goes into a new set, not
  // into this loop.
  round_.assign(queue.begin(), queue.end());
  frame.SystemDisable<SpawnPlayerEntitySystem>();

  // Cells are reserved per round, not per request, so two requests with the same start end up on
  // different cells.
  if (search_) search_->BeginRound();
  for (const PlayerSpawnData& request : round_) core::Guarded([&] { Serve(frame, request); });
}

void SpawnPlayerEntitySystem::Serve(Frame& frame, const PlayerSpawnData& request) {
  // The check precedes the creation of the entity, so a dropped request leaves no unplaced
  // character behind. A restore passes, as it needs nothing but its own position.
  if (!search_ && request.PlayerSpawnStrategy != PlayerSpawnStrategy::SessionRestore) {
    return Log::Error("{0}::{1}: {2} needs a grid, which the map lacks; dropped the request for {3}",
                      "SpawnPlayerEntitySystem", "Serve", request.PlayerSpawnStrategy, request.AccountID);
  }
  const std::optional<EntityRef> existing = FrameExtensions::TryGetEntityByAccountID(frame, request.AccountID);
  // An existing character is only moved; the action, flags and components in the request are not
  // applied to it.
  const EntityRef entity = existing ? *existing : request.CreateEntityFromData(frame);
  if (frame.Has<Transform3D>(entity)) SetSpawnPointTransform(frame, entity, request);
}

void SpawnPlayerEntitySystem::SetSpawnPointTransform(Frame& frame, EntityRef entity, const PlayerSpawnData& request) {
  switch (request.PlayerSpawnStrategy) {
    case PlayerSpawnStrategy::SessionRestore:
      // The saved position is taken as it is, even if somebody stands there, and its cell is not
      // marked as handed out.
      frame.Get<Transform3D>(entity) = {request.Position, FPQuaternion::Euler(request.RotationEuler)};
      return;
    case PlayerSpawnStrategy::ClosestPointOnGrid:
      // The position only picks the cell to start from. The character ends at a cell's own world
      // position, so the requested height is lost.
      return SetSpawnPointTransform(frame, entity, environment_->Grid.GetCellFromWorldPosition(request.Position),
                                    FPQuaternion::Euler(request.RotationEuler));
    case PlayerSpawnStrategy::EntryPoint: return SetSpawnPointTransform(frame, entity);
  }
  // Reached by a value that is none of the enumerators, for example 7.
  Log::Warning("{0}::{1}: no {2} provided, using default strategy {3} for {4}", "SpawnPlayerEntitySystem",
               "SetSpawnPointTransform", "PlayerSpawnStrategy", PlayerSpawnStrategy::EntryPoint, entity);
  SetSpawnPointTransform(frame, entity);
}

void SpawnPlayerEntitySystem::SetSpawnPointTransform(Frame& frame, EntityRef entity) {
  // The entry's cell is merely the start of the search, so it may itself be unusable or taken.
  const EntryPoint& entry = environment_->GetRandomEntryPoint(frame);
  SetSpawnPointTransform(frame, entity, entry.Point, entry.Rotation);
}

void SpawnPlayerEntitySystem::SetSpawnPointTransform(Frame& frame, EntityRef entity, Point start,
                                                     const FPQuaternion& rotation) {
  const Grid& grid = environment_->Grid;
  auto& transform = frame.Get<Transform3D>(entity);
  if (const std::optional<Point> cell = search_->Find(frame, start, entity)) {
    transform = {grid.GetCellWorldPosition(*cell), rotation};
    return;
  }
  Log::Warning("{0}::{1}: Failed to find valid spawn point for entity {2}. KESTRY!", "SpawnPlayerEntitySystem",
               "SetSpawnPointTransform", entity);
  // With no cell left, the character is dropped from a height above the start cell and keeps its
  // rotation. Requests that fail with the same start get the same spot.
  transform.Position = grid.GetCellWorldPosition(start);
  transform.Position.Y = GlobalConstantsExtensions::GetGlobalConstantsData(frame).OutOfBoundsYReset;
}

CellSearch::CellSearch(const Grid& grid, LayerMask obstacles)
    : grid_(grid), obstacles_{obstacles, QueryOptions::HitKinematics | QueryOptions::HitDynamics} {
  // A search makes each cell a candidate at most once, so the list never outgrows this.
  candidates_.reserve(grid.CellProps.size());
  hits_.reserve(kMaxPlayers);
  BeginRound();
}

void CellSearch::BeginRound() { selected_points_.assign(grid_.CellProps.size(), false); }

// Distance is counted in steps between side-by-side cells, not in a straight line. Cells that
// can't be taken are still expanded, so the search gets past walls and out of an unusable start.
// It ends with nothing once every cell has been tried.
std::optional<Point> CellSearch::Find(const Frame& frame, Point start, EntityRef entity) {
  candidates_.clear();
  // Discovery is forgotten for each search, while `selected_points_` lasts for the whole round.
  cells_verified_.assign(grid_.CellProps.size(), false);
  Visit(start);
  // The list doubles as the queue: `next` reads from the front while Visit appends at the back, so
  // the size has to be read anew on each pass.
  for (size_t next = 0; next < candidates_.size(); ++next) {
    const Point cell = candidates_[next];
    if (TryTake(frame, cell, entity)) return cell;
    // The order of these four calls settles ties: left, down, right, up. Changing it changes where
    // characters appear.
    Visit({cell.X - 1, cell.Y});
    Visit({cell.X, cell.Y - 1});
    Visit({cell.X + 1, cell.Y});
    Visit({cell.X, cell.Y + 1});
  }
  return std::nullopt;
}

void CellSearch::Visit(Point cell) {
  // Contains has to be asked first. On a grid of width 3, the cell (-1, 1) would get index 2,
  // which belongs to (2, 0).
  if (!grid_.Contains(cell) || cells_verified_[IndexOf(cell)]) return;
  // Marked on discovery, not when its turn comes, so a cell with several neighbours in the queue
  // is added once.
  cells_verified_[IndexOf(cell)] = true;
  candidates_.push_back(cell);
}

bool CellSearch::TryTake(const Frame& frame, Point cell, EntityRef entity) {
  if (grid_.GetCell(cell).State != CellProperties::kUsable || selected_points_[IndexOf(cell)]) return false;
  // Marked whatever the query finds: an obstructed cell is not queried again this round, and a
  // free one now belongs to this entity.
  selected_points_[IndexOf(cell)] = true;
  // The radius is half a cell, so the sphere just reaches the cell's sides: with a scale of 2 it
  // is 1.
  Physics3D::OverlapSphere(frame, grid_.GetCellWorldPosition(cell), grid_.Scale * 0.5_fp, obstacles_, hits_);
  // No hits at all also means free. Ignoring the entity's own body lets a character keep the cell
  // it stands on.
  return std::ranges::all_of(hits_, [entity](const Hit3D& hit) { return hit.Entity == entity; });
}

namespace {

bool IsGoneByNextTick(const Frame& frame, EntityRef entity) {
  const auto* const countdown = frame.TryGet<SelfDestruct>(entity);
  // Queued requests are served in an Update of their own, by which time a character with a tick or
  // less to live may have been removed.
  return frame.Has<Destroy>(entity) || (countdown && countdown->Lifetime <= frame.DeltaTime);
}

}  // namespace

void OutOfBoundsSystem::OnInit(Frame& frame) {
  bounds_ = GlobalConstantsExtensions::GetGlobalConstantsData(frame).OutOfBounds;
}

void OutOfBoundsSystem::Update(Frame& frame) {
  // A predicted position may turn out wrong, and nobody should be sent back for it.
  if (frame.IsVerified()) EntitySystem::Update(frame);
}

void OutOfBoundsSystem::Update(Frame& frame, EntityRef entity, Transform3D& transform, PhysicsBody3D&) {
  const FPVector3 min = bounds_.Min();
  const FPVector3 max = bounds_.Max();
  const auto [x, y, z] = transform.Position;
  // A position exactly on a limit is outside: with a maximum of 200, an X of 200 is signalled and
  // the next smaller value is not.
  if (IsOutOfBounds(min.X, max.X, x) || IsOutOfBounds(min.Y, max.Y, y) || IsOutOfBounds(min.Z, max.Z, z)) {
    frame.Signals.OnOutOfBounds(entity);
  }
}

void MovementSafetyNetSystem::OnOutOfBounds(Frame& frame, EntityRef entity) {
  auto* const body = frame.TryGet<PhysicsBody3D>(entity);
  if (!body || !frame.Has<PlayerInfo>(entity)) return;
  // Comes before the lifetime check, so even a character that is about to vanish is reset.
  PhysicsBodyExtensions::Reset(*body);
  // A request that outlived its character would create a new one.
  if (!IsGoneByNextTick(frame, entity)) PlayerSpawnData::Enqueue(frame, entity);
}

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
  // Only requests filled in by other means get here, since CarriedComponents never sets this flag.
  if (wants(TeleportDetailsType)) frame.Add(entity, TeleportDetails{request.PartyID});
  if (wants(TestTuvletType)) {
    frame.Add<TestTuvlet>(entity);
    // Raised for a recreated character too, not just for a first arrival.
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
  if (resumes) frame.Get<AvatarMods>(info.EntityRef).Components = request.AvatarMods;
  // An id that is unknown or belongs to no action state ends in the default state, as does the
  // despawn action.
  performer.StartNewState(frame, info, resumes ? requested : performer.DefaultState);
}

}  // namespace

void PlayerSpawnData::Enqueue(Frame& frame, const PlayerSpawnData& request) {
  // Does its work before Resolve, because OnEnabled allocates the set.
  frame.SystemEnable<SpawnPlayerEntitySystem>();
  const auto queue = frame.Resolve(frame.Globals().PlayerSpawnHashSet);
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
  // Without a position the request asks for an entry point, which is what the rescue from out of
  // bounds uses. With one, it asks for the nearest free cell.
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
  if (const AssetRefActionState state = frame.Get<ActionPerformer>(entity).DefaultState; state.IsValid()) {
    request.ActionStateID = state.Id;
    request.AvatarMods = frame.Get<sim::AvatarMods>(entity).Components;
  }
  if (const auto* score = frame.TryGet<sim::Score>(entity)) request.Score = score->Value;
  return request;
}

EntityRef PlayerSpawnData::CreateEntityFromData(Frame& frame) const {
  const EntityRef entity = FrameExtensions::CreateDefaultPlayerEntity(frame);
  const PlayerInfo info{.Player = PlayerRef, .EntityRef = entity, .AccountID = AccountID};
  frame.Set(entity, info);
  // Finds the performer through `info.EntityRef`, so the info must already name the new entity.
  StartFirstAction(frame, info, *this);

  auto& flags = frame.Get<CharacterFlagsSet>(entity);
  flags.FlagsBase = FlagsBase;
  flags.FlagsActionSystem = FlagsActionSystem;
  flags.RefreshFlags(frame, info);

  AddOptionalComponents(frame, entity, *this);
  // Raised before Serve places the character, so a listener must not rely on its position.
  frame.Signals.OnPlayerEntitySpawned(entity);
  return entity;
}

}  // namespace tandemere::sim
