#pragma once

#include <string>

#include "platform/lockstep/ecs/Transform3D.h"
#include "simulation/model/components/PlayerComponents.h"
#include "tests/simulation/HeadlessGame.h"

namespace tandemere::sim {

/// The legacy character of an account; none if it has no character.
EntityRef CharacterOf(const Frame& frame, const std::string& account_id);

/// A record that asks to appear exactly at `position`.
RuntimePlayer PlayerAt(const std::string& account_id, const FPVector3& position);

/// Joins at `position`, and ticks until the character has appeared, settled and finished its spawn action.
PlayerInfo JoinAt(HeadlessGame& game, int slot, const std::string& account_id, const FPVector3& position = {});

/// Fills every slot with a player, spread over the test yard, and ticks until they have all appeared.
void FillTheYard(HeadlessGame& game);
/// Steers each of them for one leg of a walk round a small square; neighbours are a leg apart, and so bump now and
/// then.
void SteerRoundSquares(HeadlessGame& game, int leg);

/// For comparing with a tolerance.
inline double ToDouble(FP value) { return static_cast<double>(value.Raw) / FP::kRawOne; }

}  // namespace tandemere::sim
