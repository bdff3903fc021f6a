/*
 * Drives a match through its phases and runs the tag game on top of them. A match is created when
 * enough characters are present and, if timed, cycles through warm-up, match and summary, each
 * phase living as long as its timer component; it is destroyed when too few remain. The phase
 * systems announce each start and end by signal, and the round counter and the tag game act on
 * those signals. During warm-up, a further system takes the characters out and puts them back by
 * way of stored spawn requests.
 */
#include "simulation/systems/match/MatchSystems.h"

#include "platform/lockstep/ecs/Transform3D.h"
#include "platform/lockstep/math/FP.h"
#include "simulation/model/assets/ActionState.h"
#include "simulation/model/assets/EnvironmentExtraData.h"
#include "simulation/model/components/BackpackComponents.h"
#include "simulation/model/components/CharacterComponents.h"
#include "simulation/model/components/LifetimeComponents.h"
#include "simulation/model/components/MatchComponents.h"
#include "simulation/model/components/PlayerComponents.h"
#include "simulation/model/helpers/DataAssetExtensions.h"
#include "simulation/systems/spawning/SpawnPlayerEntitySystem.h"

namespace tandemere::sim {

namespace {

// Counts characters, including those whose player is no longer valid.
bool HasEnoughPlayers(const Frame& frame, const MatchData& data) {
  return frame.ComponentCount<PlayerInfo>() >= data.MinAmountOfPlayers;
}

/// Takes one tick off a phase's timer, and answers whether it has run out.
bool CountDown(FP& seconds_left) {
  // Clamping makes the timer end on exactly 0, which the comparison below depends on. With 0.03
  // seconds left and a tick of 0.05, the result is 0 and not -0.02.
  seconds_left = FPMath::Max(seconds_left - Frame::DeltaTime, 0);
  return seconds_left == 0;
}

}  // namespace

void CreateMatchSystem::Update(Frame& frame, EntityRef match, MatchDataReference& rules) {
  const MatchData& data = frame.Asset(rules);
  if (!HasEnoughPlayers(frame, data)) return;
  if (data.IsRoundBased) frame.Add<MatchRound>(match);
  if (data.IsTimeBased) frame.Add(match, data.CreateMatchWarmupTimeLeftComponent());
  // An untimed match goes straight to Match and gets no timer, so none of the three phase systems
  // below picks it up and OnMatchStarted isn't signalled by them.
  frame.Add(match, MatchState{data.IsTimeBased ? MatchStateType::Warmup : MatchStateType::Match});
  frame.Signals.OnMatchCreated(match);
  frame.Events.OnMatchCreated();
}

void DestroyMatchSystem::Update(Frame& frame, EntityRef match, MatchDataReference& rules, MatchState&) {
  // While players are being taken out and put back, their characters are missing for a while. The
  // singleton's presence keeps that dip in the count from ending the match.
  if (frame.TryGetSingleton<MatchRespawnPlayers>() || HasEnoughPlayers(frame, frame.Asset(rules))) return;
  // The phases hand over from one timer to the next, so some of these components are absent;
  // removing them all covers whichever phase the match was in.
  frame.Remove<MatchState>(match);
  frame.Remove<MatchRound>(match);
  frame.Remove<MatchWarmupTimeLeft>(match);
  frame.Remove<MatchTimeLeft>(match);
  frame.Remove<MatchSummaryTimeLeft>(match);
  frame.Signals.OnMatchDestroyed(match);
  frame.Events.OnMatchDestroyed();
}

void IncrementMatchRoundSystem::OnMatchStarted(Frame& frame, EntityRef match) {
  // A match that isn't round-based has no MatchRound and is passed over.
  if (auto* round = frame.TryGet<MatchRound>(match)) ++round->Value;
}

void MatchWarmupSystem::Update(Frame& frame, EntityRef match, MatchDataReference& rules, MatchState& state,
                               MatchWarmupTimeLeft& left) {
  const MatchData& data = frame.Asset(rules);
  // The timer has its full length just in the first update of the phase, before CountDown shortens
  // it, so this block runs once per phase. It must stay above the countdown. A phase of length 0
  // starts and ends in the same update.
  if (left.Value == data.TotalWarmupTimeInSeconds) {
    state.Value = MatchStateType::Warmup;
    frame.Signals.OnMatchWarmupStarted(match);
    frame.Events.OnMatchWarmupStarted();
  }
  if (!CountDown(left.Value)) return;
  // This removes the component that left refers to, so left must not be read from here on.
  frame.Remove<MatchWarmupTimeLeft>(match);
  // The next timer is what hands the match over. MatchState still says Warmup until MatchSystem's
  // first update finds this timer full.
  frame.Add(match, data.CreateMatchTimeLeftComponent());
  frame.Signals.OnMatchWarmupEnded(match);
  frame.Events.OnMatchWarmupEnded();
}

void MatchSystem::Update(Frame& frame, EntityRef match, MatchDataReference& rules, MatchState& state,
                         MatchTimeLeft& left) {
  const MatchData& data = frame.Asset(rules);
  if (left.Value == data.TotalMatchTimeInSeconds) {
    state.Value = MatchStateType::Match;
    frame.Signals.OnMatchStarted(match);
    frame.Events.OnMatchStarted();
  }
  if (!CountDown(left.Value)) return;
  // The timer goes before OnMatchEnded is signalled, so IsRoundWorthANewIt already answers false
  // for whatever the handlers set off.
  frame.Remove<MatchTimeLeft>(match);
  frame.Add(match, data.CreateMatchSummaryTimeLeftComponent());
  frame.Signals.OnMatchEnded(match);
  frame.Events.OnMatchEnded();
}

void MatchSummarySystem::Update(Frame& frame, EntityRef match, MatchDataReference& rules, MatchState& state,
                                MatchSummaryTimeLeft& left) {
  const MatchData& data = frame.Asset(rules);
  if (left.Value == data.TotalMatchSummaryTimeInSeconds) {
    state.Value = MatchStateType::Summary;
    frame.Signals.OnMatchSummaryStarted(match);
    frame.Events.OnMatchSummaryStarted();
  }
  if (!CountDown(left.Value)) return;
  frame.Remove<MatchSummaryTimeLeft>(match);
  // Closes the cycle: the new warm-up timer also reaches MatchRespawnPlayersSystem::OnAdded, which
  // prepares the next respawn.
  frame.Add(match, data.CreateMatchWarmupTimeLeftComponent());
  frame.Signals.OnMatchSummaryEnded(match);
  frame.Events.OnMatchSummaryEnded();
}

namespace {

using Requests = FrameHashSet<PlayerSpawnData>;

/// The request that puts a character back at the next entry point in turn. Its action is ended first: the request keeps
/// the character's flags but not the action that would have cleared them.
PlayerSpawnData PrepareReturn(Frame& frame, const PlayerInfo& info, const Requests& requests) {
  frame.Get<ActionPerformer>(info.EntityRef).EndCurrentState(frame, info);
  const EnvironmentExtraData& map = RequireAsset(EnvironmentExtraDataExtensions::GetEnvironmentExtraData(frame));
  // Entry points are dealt out by the number of requests so far: with two points, the third
  // character shares point 0 with the first.
  const EntryPoint& entry = map.EntryPoints[requests.Count() % map.EntryPoints.size()];
  return PlayerSpawnData::CreateDataFromEntity(frame, info.EntityRef, map.Grid.GetCellWorldPosition(entry.Point));
}

void TakeEveryoneOut(Frame& frame, const Requests& requests) {
  // Stays off until PutEveryoneBack, which enables it again.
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
    // For a character that is already listed, the entry point chosen earlier stands and the
    // player's reference is renewed.
    if (!requests.Add(request)) requests[requests.IndexOf(request)].PlayerRef = info.Player;
  }
}

void PutEveryoneBack(Frame& frame, const Requests& requests) {
  // Collects the latecomers while their characters can still be read; the next line marks everyone
  // for destruction, even those without a transform.
  AddLatecomers(frame, requests);
  for (const auto [character, info] : frame.Filter<PlayerInfo>()) frame.Add<Destroy>(character);
  frame.SystemEnable<SpawnPlayerEntitySystem>();
  for (const PlayerSpawnData& request : requests) {
    const bool is_test_avatar = IsFlagSet(request.CustomPlayerComponents, CustomPlayerComponents::TestTuvletType);
    // Leaves out characters that had no player when they were taken out, except for test avatars.
    if (request.PlayerRef.IsValid() || is_test_avatar) PlayerSpawnData::Enqueue(frame, request);
  }
  requests.Clear();
}

void Withdraw(const Requests& requests, PlayerRef player) {
  for (int index = 0; index < requests.Count(); ++index) {
    // Takes out one request at most and leaves the loop before a shifted index could matter.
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
      // Just changes the state; the taking out follows in the next update.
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
    // The singleton lives on an entity of its own, so OnRemoved can destroy it without touching
    // the match.
    frame.Add<MatchRespawnPlayers>(frame.Create());
  } else {
    frame.SystemDisable<MatchRespawnPlayersSystem>();
  }
}

void MatchRespawnPlayersSystem::OnRemoved(Frame& frame, EntityRef, MatchWarmupTimeLeft&) {
  frame.Destroy(frame.SingletonEntity<MatchRespawnPlayers>());
}

void MatchRespawnPlayersSystem::OnPlayerDisconnected(Frame& frame, PlayerRef player) {
  const MatchRespawnPlayers* respawn = frame.TryGetSingleton<MatchRespawnPlayers>();
  if (!respawn) return;
  Withdraw(frame.Resolve(respawn->PlayerRespawnHashSet), player);
  // For their last tick the requests wait in the spawn queue.
  const auto queue = frame.Globals().PlayerSpawnHashSet;
  // Whoever leaves after the requests were handed over is found here, not in the first set.
  if (queue.IsValid()) Withdraw(frame.Resolve(queue), player);
}

namespace {

// Null when no entity carries tag rules, in which case the callers skip the actions and the
// cooldown.
const TagGameData* FindTagData(const Frame& frame) {
  const auto found =
      DataAssetExtensions::TryGetDataReferenceFromSingletonEntity<TagGameDataReference, TagGameData>(frame);
  return found ? found->Data : nullptr;
}

void TryStartActionState(Frame& frame, EntityRef entity, AssetRefActionState state) {
  const PlayerInfo* info = frame.TryGet<PlayerInfo>(entity);
  ActionPerformer* performer = frame.TryGet<ActionPerformer>(entity);
  // An unset state, or an entity that lacks one of the two components, is passed over quietly.
  if (state.IsValid() && info && performer) performer->StartNewState(frame, *info, state);
}

void TryExecuteActions(Frame& frame, EntityRef entity, std::span<const AssetRefAtomicAction> actions) {
  const PlayerInfo* info = frame.TryGet<PlayerInfo>(entity);
  if (!info) return;
  for (const AssetRefAtomicAction reference : actions) {
    if (const AtomicAction* action = frame.FindAsset(reference)) action->Execute(frame, *info);
  }
}

/// Answers whether the character became It.
bool TagYouAreIt(Frame& frame, EntityRef entity, bool execute_action_state) {
  // Adding doubles as the test: for a character that is It already, the result isn't Added and
  // nothing is repeated.
  if (frame.Add<TagGameIt>(entity) != ComponentResult::Added) return false;
  if (const TagGameData* data = FindTagData(frame)) {
    if (execute_action_state) TryStartActionState(frame, entity, data->AddItActionState);
    TryExecuteActions(frame, entity, data->AddItAtomicActions);
    // Keeps the new It from tagging straight back, since OnCollision3D ignores an It with a
    // Cooldown.
    frame.Set(entity, Cooldown{data->YouAreItCooldown});
  }
  return true;
}

void RemoveIt(Frame& frame, EntityRef entity) {
  const TagGameData* data = FindTagData(frame);
  // The component is removed even when there are no tag rules. For a character that isn't It, the
  // removal fails and nothing happens, so callers needn't check first.
  if (!frame.Remove<TagGameIt>(entity) || !data) return;
  TryStartActionState(frame, entity, data->RemoveItActionState);
  TryExecuteActions(frame, entity, data->RemoveItAtomicActions);
}

// The draw is over all characters, so it chooses nobody when it lands on one that is just being destroyed.
void SelectRandomPlayerAsIt(Frame& frame) {
  // With four characters and a draw of 0.6, this is 2: two are skipped and the third becomes It.
  // The count takes in characters that the filter below leaves out, so the loop can end without a
  // choice.
  int to_skip = FPMath::FloorToInt(frame.RNG.Next() * frame.ComponentCount<CharacterPhysicsDataRef>());
  for (const auto [entity, info, tuning] : frame.Filter<PlayerInfo, CharacterPhysicsDataRef>().Without<TagGameIt>()) {
    if (to_skip-- > 0) continue;
    // Passes false, so being drawn runs the atomic actions but not the action state that a tag by
    // touch starts.
    if (TagYouAreIt(frame, entity, false)) frame.Events.OnPlayerSelectedAsIt(info);
    return;
  }
}

bool IsRoundWorthANewIt(const Frame& frame) {
  const auto match = DataAssetExtensions::TryGetDataReferenceFromSingletonEntity<MatchDataReference, MatchData>(frame);
  if (!match || !match->Data) return false;
  const MatchTimeLeft* left = frame.TryGet<MatchTimeLeft>(match->Entity);
  // MatchTimeLeft exists during the match phase alone, so nobody is chosen in warm-up or summary,
  // nor in an untimed match.
  return left && left->Value > 0 && frame.ComponentCount<PlayerInfo>() >= match->Data->MinAmountOfPlayers;
}

}  // namespace

void TagGameSystem::OnMatchStarted(Frame& frame, EntityRef) { SelectRandomPlayerAsIt(frame); }

void TagGameSystem::OnMatchEnded(Frame& frame, EntityRef) {
  // Scores have to come first: once RemoveIt has run, the loser would pass this filter and get a
  // point too.
  for (const auto [entity, score] : frame.Filter<Score>().Without<TagGameIt>()) ++score.Value;
  for (const auto [entity, it] : frame.Filter<TagGameIt>()) {
    RemoveIt(frame, entity);
    if (const PlayerInfo* info = frame.TryGet<PlayerInfo>(entity)) frame.Events.OnPlayerLost(*info);
  }
}

void TagGameSystem::OnMatchDestroyed(Frame& frame, EntityRef) {
  for (const auto [entity, it] : frame.Filter<TagGameIt>()) RemoveIt(frame, entity);
}

void TagGameSystem::OnPlayerEntityDestroyed(Frame& frame, EntityRef entity) {
  // Has to precede the count, which would otherwise include the character that is leaving.
  RemoveIt(frame, entity);
  if (frame.ComponentCount<TagGameIt>() == 0 && IsRoundWorthANewIt(frame)) SelectRandomPlayerAsIt(frame);
}

void TagGameSystem::OnCollision3D(Frame& frame, const CollisionInfo3D& info) {
  const bool tags = frame.Has<TagGameIt>(info.Entity) && !frame.Has<Cooldown>(info.Entity) &&
                    frame.Has<CharacterPhysicsDataRef>(info.Other);
  // The tag is passed on before it is taken away. If the other character is It already,
  // TagYouAreIt answers false and both stay It.
  if (tags && TagYouAreIt(frame, info.Other, true)) RemoveIt(frame, info.Entity);
}

}  // namespace tandemere::sim
