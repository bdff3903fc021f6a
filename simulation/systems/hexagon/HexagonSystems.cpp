/*
 * Runs a round of hexagon jump and the tiles it is played on. Match signals set the state of the
 * HexagonMatch singleton, and the match system's Update moves it on through enrolment, teleport,
 * tile start and victory pause. Falls and departures both lead to TryEndMatch, which looks for a
 * sole survivor and ends the phase by emptying its clock, at once or after the pause. The tile
 * systems work beside this, comparing frame numbers with the tick stored in each tile or restore
 * request.
 */
#include "simulation/systems/hexagon/HexagonSystems.h"

#include "platform/lockstep/ecs/Transform3D.h"
#include "simulation/model/components/CharacterComponents.h"
#include "simulation/model/components/HexagonComponents.h"
#include "simulation/model/components/MatchComponents.h"

namespace tandemere::sim {
namespace {

/// A warm-up must be longer than this, or nobody is put on the floor.
constexpr FP kEnrolmentSeconds = 10;
constexpr FP kVictorySeconds = 1;

/// WOWinner won by walkover: nobody else is left in the round, fallen or not.
enum class MatchEndResult { None, Draw, WOWinner, Winner };

void RestoreTiles(Frame& frame) {
  for (const auto [entity, tile] : frame.Filter<Hexagon>()) tile.Respawn(frame);
}

void RemoveMatchPlayers(Frame& frame) {
  for (const auto [entity, info] : frame.Filter<PlayerInfo>()) frame.Remove<MatchPlayer>(entity);
}

// Runs in each verified tick of the enrolment, so players who join during it still get in. The
// count is read again for each player, because every enrolment uses up a spawn point: with four
// points and three enrolled, the first of two newcomers gets in and the second doesn't.
void EnrolPlayers(Frame& frame) {
  for (const auto [entity, info] : frame.Filter<PlayerInfo>().Without<MatchPlayer>()) {
    if (frame.ComponentCount<MatchPlayer>() >= frame.ComponentCount<MatchSpawnPoint>()) return;
    frame.Add(entity, MatchPlayer{true});
  }
}

// Pairs players with spawn points in filter order, one each. If the points run out, the remaining
// players stay where they are.
void TeleportPlayers(Frame& frame) {
  const auto points = frame.Filter<MatchSpawnPoint, Transform3D>();
  auto point = points.begin();
  for (const auto [entity, player, transform] : frame.Filter<MatchPlayer, Transform3D>()) {
    if (point == points.end()) return;
    transform.Position = std::get<Transform3D&>(*point).Position;
    ++point;
  }
}

void EndMatchPhase(Frame& frame) {
  if (auto* left = frame.TryGetSingleton<MatchTimeLeft>()) left->Value = 0;
}

/// Leaving the play area is how a character gets back to an entry point.
void SendWinnerBackAndEnd(Frame& frame, const HexagonMatch& match) {
  // The signal also comes back to this system's own OnOutOfBounds, which ignores the winner.
  // Winner must therefore be set before this call, or the winner would be marked as fallen. The
  // check is needed because the winner's entity may be gone by the end of the victory pause.
  if (frame.Exists(match.Winner)) frame.Signals.OnOutOfBounds(match.Winner);
  EndMatchPhase(frame);
}

// Counts those still playing, and `survivor` is only meaningful if there is exactly one. Fallen
// players keep their MatchPlayer, which tells the two wins apart: three enrolled with two fallen
// gives Winner, but if those two have left the game the count is 1 and it is WOWinner.
MatchEndResult FindResult(const Frame& frame, EntityRef& survivor) {
  int alive = 0;
  for (const auto [entity, player] : frame.Filter<MatchPlayer>()) {
    if (!player.Playing) continue;
    ++alive;
    survivor = entity;
  }
  if (alive == 0) return MatchEndResult::Draw;
  if (alive > 1) return MatchEndResult::None;
  return frame.ComponentCount<MatchPlayer>() == 1 ? MatchEndResult::WOWinner : MatchEndResult::Winner;
}

void TryEndMatch(Frame& frame) {
  HexagonMatch* match = frame.TryGetSingleton<HexagonMatch>();
  const MatchState* phase = frame.TryGetSingleton<MatchState>();
  // A valid Winner means the round is decided, so later falls can't score a second time.
  if (!match || !phase || match->Winner.IsValid()) return;
  // Falls during enrolment don't decide anything. The comparison relies on the declaration order
  // of HexagonMatchState.
  if (match->State < HexagonMatchState::WarmupEnd || phase->Value == MatchStateType::Summary) return;

  EntityRef survivor;
  const MatchEndResult result = FindResult(frame, survivor);
  if (result == MatchEndResult::None) return;
  if (result == MatchEndResult::Draw) return EndMatchPhase(frame);

  const PlayerInfo& info = frame.Get<PlayerInfo>(survivor);
  ++frame.Get<Score>(survivor).Value;
  match->Winner = survivor;
  frame.Events.ScoreUpdated(info);
  frame.Events.OnHexagonGamePlayerWon(info.Player, survivor);
  if (result == MatchEndResult::WOWinner) return SendWinnerBackAndEnd(frame, *match);
  // If this happens before the match phase, UpdateWarmup has no branch for the state and leaves it
  // alone, and OnMatchStarted picks the win up from Winner.
  match->SetState(HexagonMatchState::MatchWinnerFound);
}

// Takes at most one step per call, so enrolment begins in the verified tick after the tiles are
// restored.
void UpdateWarmup(Frame& frame, HexagonMatch& match) {
  if (match.State == HexagonMatchState::WarmupRespawnHexagons) {
    match.SetState(HexagonMatchState::WarmupTeleportPlayers);
    RestoreTiles(frame);
  } else if (match.State == HexagonMatchState::WarmupTeleportPlayers) {
    EnrolPlayers(frame);
    if (match.Elapsed < kEnrolmentSeconds) return;
    // Leaving the enrolment state closes the list and makes the teleport happen just once.
    match.SetState(HexagonMatchState::WarmupEnd);
    TeleportPlayers(frame);
  }
}

void UpdateRound(Frame& frame, HexagonMatch& match) {
  if (match.State == HexagonMatchState::MatchTurnOnHexagons) {
    match.SetState(HexagonMatchState::MatchRunning);
    match.StartedAt = frame.Number;
    for (const auto [entity, tile] : frame.Filter<Hexagon>()) tile.OffToOn(frame);
  } else if (match.State == HexagonMatchState::MatchWinnerFound && match.Elapsed > kVictorySeconds) {
    match.SetState(HexagonMatchState::MatchEnd);
    SendWinnerBackAndEnd(frame, match);
  }
}

}  // namespace

void HexagonMatchSystem::Update(Frame& frame) {
  const MatchState* phase = frame.TryGetSingleton<MatchState>();
  if (!phase) return;
  HexagonMatch& match = frame.GetSingleton<HexagonMatch>();
  // The time also runs in predicted frames, while the state changes below wait for a verified one.
  match.Elapsed += frame.DeltaTime;
  if (frame.IsPredicted()) return;
  if (phase->Value == MatchStateType::Warmup) UpdateWarmup(frame, match);
  if (phase->Value == MatchStateType::Match) UpdateRound(frame, match);
}

void HexagonMatchSystem::OnMatchCreated(Frame& frame, EntityRef match) {
  // Keeps an existing singleton instead of adding a second one.
  if (!frame.TryGetSingleton<HexagonMatch>()) frame.Add<HexagonMatch>(match);
  RestoreTiles(frame);
}

void HexagonMatchSystem::OnMatchDestroyed(Frame& frame, EntityRef) {
  frame.Remove<HexagonMatch>(frame.SingletonEntity<HexagonMatch>());
  RestoreTiles(frame);
  RemoveMatchPlayers(frame);
}

void HexagonMatchSystem::OnMatchWarmupStarted(Frame& frame, EntityRef) {
  HexagonMatch& match = frame.GetSingleton<HexagonMatch>();
  match.SetState(HexagonMatchState::WarmupRespawnHexagons);
  match.Winner = EntityRef::None;
}

void HexagonMatchSystem::OnMatchStarted(Frame& frame, EntityRef) {
  HexagonMatch& match = frame.GetSingleton<HexagonMatch>();
  // Players can fall as soon as they are on the floor. Nothing else would end a round that is already won.
  match.SetState(match.Winner.IsValid() ? HexagonMatchState::MatchWinnerFound : HexagonMatchState::MatchTurnOnHexagons);
}

void HexagonMatchSystem::OnMatchEnded(Frame& frame, EntityRef) {
  // Dropping everyone, fallen or not, lets the next warm-up fill the spawn points afresh with
  // players who are all marked as playing.
  RemoveMatchPlayers(frame);
  RestoreTiles(frame);
}

void HexagonMatchSystem::OnPlayerEntityDestroyed(Frame& frame, EntityRef entity) {
  // Someone who wasn't enrolled has no MatchPlayer to remove, and their departure can't decide the
  // round.
  if (frame.Remove<MatchPlayer>(entity)) TryEndMatch(frame);
}

void HexagonMatchSystem::OnOutOfBounds(Frame& frame, EntityRef entity) {
  const PlayerInfo* info = frame.TryGet<PlayerInfo>(entity);
  const HexagonMatch* match = frame.TryGetSingleton<HexagonMatch>();
  // The winner leaves the area on purpose after the victory, which must not count as a loss.
  // Entities that aren't players are ignored too.
  if (!info || (match && match->Winner == entity)) return;
  if (auto* player = frame.TryGet<MatchPlayer>(entity)) player->Playing = false;
  frame.Events.OnHexagonGamePlayerLost(info->Player, entity);
  TryEndMatch(frame);
}

void HexagonStateSystem::OnInit(Frame& frame) { data_ = frame.FindAsset<HexagonData>(HexagonData::kPath); }

void HexagonStateSystem::Update(Frame& frame, EntityRef, Hexagon& tile, PhysicsCollider3D& collider) {
  // Set from the state before the timers below run, so a tile that becomes Disabled in this update
  // loses its collider in the next one.
  collider.Enabled = tile.State != HexagonState::Disabled;
  const HexagonData& data = RequireAsset(data_);
  const auto after = [&](int ticks, HexagonState next) {
    if (int64_t{frame.Number} - tile.Frame >= ticks) tile.SetState(frame, next);
  };
  switch (tile.State) {
    case HexagonState::DisabledToOff: after(data.DisableToOff, HexagonState::Off); break;
    case HexagonState::OffToOn: after(data.OffToOnTransition, HexagonState::On); break;
    case HexagonState::OnToDisable: after(data.OnToDisable, HexagonState::Disabled); break;
    default: break;
  }
}

void HexagonStateSystem::OnCollision3D(Frame& frame, const CollisionInfo3D& info) {
  Hexagon* tile = frame.TryGet<Hexagon>(info.Other);
  // Only a tile that is On reacts, so touching one that is off or already on its way out changes
  // nothing.
  if (tile && tile->State == HexagonState::On && frame.Has<CharacterPhysicsDataRef>(info.Entity)) tile->Disable(frame);
}

void HexagonRestoreSystem::Update(Frame& frame, EntityRef entity, Hexagon& tile, RestoreHexagon& restore) {
  // With an Offset of 30 and a Frame of 100, the request waits through frame 129 and is handled in
  // frame 130.
  if (int64_t{frame.Number} - restore.Frame < restore.Offset) return;
  if (tile.State == HexagonState::Disabled) {
    tile.Respawn(frame);
  } else if (tile.State == HexagonState::Off) {
    tile.OffToOn(frame);
  }
  frame.Remove<RestoreHexagon>(entity);
}

}  // namespace tandemere::sim
