/*
 * Moves the players of a warm-up out of the space and back in, as a small state machine that
 * Update advances by at most one state per call. Between the two moves, everyone exists as a spawn
 * request in the hash set of the MatchRespawnPlayers singleton. The singleton is created when the
 * warm-up timer is added and destroyed when it is removed. A player who disconnects is struck from
 * the requests on the way.
 */
#include "simulation/systems/match/MatchRespawnPlayersSystem.h"

#include "platform/lockstep/ecs/Transform3D.h"
#include "simulation/model/assets/EnvironmentExtraData.h"
#include "simulation/model/assets/MatchData.h"
#include "simulation/model/components/ActionComponents.h"
#include "simulation/model/components/LifetimeComponents.h"
#include "simulation/model/components/PlayerComponents.h"
#include "simulation/systems/spawning/SpawnPlayerEntitySystem.h"

namespace tandemere::sim {
namespace {

using Requests = FrameHashSet<PlayerSpawnData>;

/// The request that puts a character back at the next entry point in turn. Its action is ended first: the request keeps
/// the character's flags but not the action that would have cleared them.
PlayerSpawnData PrepareReturn(Frame& frame, const PlayerInfo& info, const Requests& requests) {
  frame.Get<ActionPerformer>(info.EntityRef).EndCurrentState(frame, info);
  const EnvironmentExtraData& map = RequireAsset(EnvironmentExtraDataExtensions::GetEnvironmentExtraData(frame));
  // The number of requests so far picks the entry point. With three points, the first four
  // characters get points 0, 1, 2 and 0.
  const EntryPoint& entry = map.EntryPoints[requests.Count() % map.EntryPoints.size()];
  return PlayerSpawnData::CreateDataFromEntity(frame, info.EntityRef, map.Grid.GetCellWorldPosition(entry.Point));
}

void TakeEveryoneOut(Frame& frame, const Requests& requests) {
  // Keeps the spawning system still until PutEveryoneBack has the requests ready.
  frame.SystemDisable<SpawnPlayerEntitySystem>();
  for (const auto [character, info, transform] : frame.Filter<PlayerInfo, Transform3D>()) {
    frame.Add(character, Leave{false, LeaveReason::Choice});
    requests.Add(PrepareReturn(frame, info, requests));
  }
}

/// Whoever has joined, or come back to their character, since the others were taken out.
void AddLatecomers(Frame& frame, const Requests& requests) {
  for (const auto [character, info, transform] : frame.Filter<PlayerInfo, Transform3D>()) {
    if (!info.Player.IsValid()) continue;
    const PlayerSpawnData request = PrepareReturn(frame, info, requests);
    // Add refuses a request that equals a stored one. The stored one then keeps its entry point
    // and just takes over the player's current reference.
    if (!requests.Add(request)) requests[requests.IndexOf(request)].PlayerRef = info.Player;
  }
}

void PutEveryoneBack(Frame& frame, const Requests& requests) {
  // Has to come first, as it reads the characters that the next line marks for destruction.
  AddLatecomers(frame, requests);
  for (const auto [character, info] : frame.Filter<PlayerInfo>()) frame.Add<Destroy>(character);
  frame.SystemEnable<SpawnPlayerEntitySystem>();
  for (const PlayerSpawnData& request : requests) {
    const bool is_test_avatar = IsFlagSet(request.CustomPlayerComponents, CustomPlayerComponents::TestTuvletType);
    // A request without a player is dropped here, unless it belongs to a test avatar, which needs
    // none.
    if (request.PlayerRef.IsValid() || is_test_avatar) PlayerSpawnData::Enqueue(frame, request);
  }
  requests.Clear();
}

void Withdraw(const Requests& requests, PlayerRef player) {
  for (int index = 0; index < requests.Count(); ++index) {
    // Returns at once, because the removal may shift the indices that the loop relies on.
    if (requests[index].PlayerRef == player) return requests.RemoveAt(index);
  }
}

}  // namespace

void MatchRespawnPlayersSystem::Update(Frame& frame, EntityRef, MatchDataReference& rules, MatchWarmupTimeLeft& left) {
  MatchRespawnPlayers* respawn = frame.TryGetSingleton<MatchRespawnPlayers>();
  if (!respawn) return;
  const MatchData& data = frame.Asset(rules);
  switch (respawn->State) {
    case MatchRespawnState::None:
      // With 5 and 2 seconds in the rules, the state changes at 5 seconds left, the next update
      // takes everyone out, and they return once 2 seconds or less are left.
      if (left.Value <= data.DespawnAtWarmupTimeInSeconds) respawn->State = MatchRespawnState::Despawning;
      break;
    case MatchRespawnState::Despawning:
      // Without entry points there is nowhere to put anyone back, so everyone stays where they stand.
      if (!EnvironmentExtraDataExtensions::GetEnvironmentExtraData(frame)) {
        respawn->State = MatchRespawnState::Complete;
        break;
      }
      TakeEveryoneOut(frame, frame.Resolve(respawn->PlayerRespawnHashSet));
      respawn->State = MatchRespawnState::Spawning;
      break;
    case MatchRespawnState::Spawning:
      if (left.Value > data.SpawnAtWarmupTimeInSeconds) break;
      PutEveryoneBack(frame, frame.Resolve(respawn->PlayerRespawnHashSet));
      respawn->State = MatchRespawnState::Complete;
      break;
    case MatchRespawnState::Complete: break;
  }
}

void MatchRespawnPlayersSystem::OnAdded(Frame& frame, EntityRef match, MatchWarmupTimeLeft&) {
  if (frame.Asset(frame.Get<MatchDataReference>(match)).RespawnPlayersAtWarmup) {
    frame.Add<MatchRespawnPlayers>(frame.Create());
  } else {
    frame.SystemDisable<MatchRespawnPlayersSystem>();
  }
}

void MatchRespawnPlayersSystem::OnRemoved(Frame& frame, EntityRef, MatchWarmupTimeLeft&) {
  // Drops the state together with its requests, so that the next warm-up begins with a component
  // of its own.
  frame.Destroy(frame.SingletonEntity<MatchRespawnPlayers>());
}

void MatchRespawnPlayersSystem::OnPlayerDisconnected(Frame& frame, PlayerRef player) {
  const MatchRespawnPlayers* respawn = frame.TryGetSingleton<MatchRespawnPlayers>();
  if (!respawn) return;
  Withdraw(frame.Resolve(respawn->PlayerRespawnHashSet), player);
  // For their last tick the requests wait in the spawn queue.
  const auto queue = frame.Globals().PlayerSpawnHashSet;
  // The queue is checked as well because PutEveryoneBack has already emptied the first set by
  // then.
  if (queue.IsValid()) Withdraw(frame.Resolve(queue), player);
}

}  // namespace tandemere::sim
