/*
 * Plays tag through components on the frame: `TagGameIt` marks whoever is It, and `Cooldown` holds
 * a new It back from tagging. The start of a match draws a character by lot, a collision hands the
 * mark on, and the end of the match scores the unmarked before it clears the mark. The mark
 * changes hands through `TagYouAreIt` and `RemoveIt`, which also run the states and actions of the
 * `TagGameData` that a singleton entity refers to. When the entity of the last It is destroyed,
 * the lot is drawn again, provided that the round is still worth it.
 */
#include "simulation/systems/tag/TagGameSystem.h"

#include "platform/lockstep/math/FP.h"
#include "simulation/model/assets/ActionState.h"
#include "simulation/model/components/ActionComponents.h"
#include "simulation/model/components/BackpackComponents.h"
#include "simulation/model/components/CharacterComponents.h"
#include "simulation/model/components/MatchComponents.h"
#include "simulation/model/helpers/DataAssetExtensions.h"

namespace tandemere::sim {
namespace {

const TagGameData* FindTagData(const Frame& frame) {
  const auto found =
      DataAssetExtensions::TryGetDataReferenceFromSingletonEntity<TagGameDataReference, TagGameData>(frame);
  return found ? found->Data : nullptr;
}

void TryStartActionState(Frame& frame, EntityRef entity, AssetRefActionState state) {
  const PlayerInfo* info = frame.TryGet<PlayerInfo>(entity);
  ActionPerformer* performer = frame.TryGet<ActionPerformer>(entity);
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
  // Anyone who is It already stops here, so the actions don't run twice and the cooldown isn't
  // restarted. Without tag data the mark is still set, but with no cooldown.
  if (frame.Add<TagGameIt>(entity) != ComponentResult::Added) return false;
  if (const TagGameData* data = FindTagData(frame)) {
    if (execute_action_state) TryStartActionState(frame, entity, data->AddItActionState);
    TryExecuteActions(frame, entity, data->AddItAtomicActions);
    frame.Set(entity, Cooldown{data->YouAreItCooldown});
  }
  return true;
}

void RemoveIt(Frame& frame, EntityRef entity) {
  const TagGameData* data = FindTagData(frame);
  // The mark is removed before the data is looked at, so it goes even when the match has no tag
  // data.
  if (!frame.Remove<TagGameIt>(entity) || !data) return;
  TryStartActionState(frame, entity, data->RemoveItActionState);
  TryExecuteActions(frame, entity, data->RemoveItAtomicActions);
}

// The draw is over all characters, so it chooses nobody when it lands on one that is just being destroyed.
void SelectRandomPlayerAsIt(Frame& frame) {
  // With 4 characters and a draw of 0.6, 2.4 is floored to 2: two matches of the filter are passed
  // over and the third becomes It.
  int to_skip = FPMath::FloorToInt(frame.RNG.Next() * frame.ComponentCount<CharacterPhysicsDataRef>());
  for (const auto [entity, info, tuning] : frame.Filter<PlayerInfo, CharacterPhysicsDataRef>().Without<TagGameIt>()) {
    if (to_skip-- > 0) continue;
    if (TagYouAreIt(frame, entity, false)) frame.Events.OnPlayerSelectedAsIt(info);
    return;
  }
}

bool IsRoundWorthANewIt(const Frame& frame) {
  const auto match = DataAssetExtensions::TryGetDataReferenceFromSingletonEntity<MatchDataReference, MatchData>(frame);
  if (!match || !match->Data) return false;
  const MatchTimeLeft* left = frame.TryGet<MatchTimeLeft>(match->Entity);
  return left && left->Value > 0 && frame.ComponentCount<PlayerInfo>() >= match->Data->MinAmountOfPlayers;
}

}  // namespace

void TagGameSystem::OnMatchStarted(Frame& frame, EntityRef) { SelectRandomPlayerAsIt(frame); }

void TagGameSystem::OnMatchEnded(Frame& frame, EntityRef) {
  // Scores come first, while the marks still tell the loser from the rest. After the loop below,
  // everyone would score.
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
  RemoveIt(frame, entity);
  // A departing bystander leaves the count above zero while someone else is It, so no second It is
  // drawn.
  if (frame.ComponentCount<TagGameIt>() == 0 && IsRoundWorthANewIt(frame)) SelectRandomPlayerAsIt(frame);
}

void TagGameSystem::OnCollision3D(Frame& frame, const CollisionInfo3D& info) {
  const bool tags = frame.Has<TagGameIt>(info.Entity) && !frame.Has<Cooldown>(info.Entity) &&
                    frame.Has<CharacterPhysicsDataRef>(info.Other);
  // The new It is marked before the old one is released. When both are It already, the mark isn't
  // added and both keep theirs, so a touch never leaves the game without an It.
  if (tags && TagYouAreIt(frame, info.Other, true)) RemoveIt(frame, info.Entity);
}

}  // namespace tandemere::sim
