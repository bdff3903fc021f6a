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

/// For comparing with a tolerance.
inline double ToDouble(FP value) { return static_cast<double>(value.Raw) / FP::kRawOne; }

}  // namespace tandemere::sim
