#pragma once

#include "simulation/model/Frame.h"
#include "simulation/model/components/FishingComponents.h"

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
