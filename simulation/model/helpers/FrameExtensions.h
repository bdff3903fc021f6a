#pragma once

#include <optional>
#include <string_view>

#include "platform/lockstep/ecs/FixedString.h"
#include "simulation/model/Framework.h"

namespace tandemere::sim {
namespace FrameExtensions {

inline constexpr std::string_view kPlayerPrototypePath =
    "Resources/DB/Player Character/Standard Player Entity|EntityPrototype";

/// Seconds as ticks, rounded up.
int ConvertTimeToTicks(const Frame& frame, FP time);

/// The first legacy character, in filter order, that the slot controls or that has the account.
std::optional<EntityRef> TryGetEntityByPlayer(const Frame& frame, PlayerRef player);
std::optional<EntityRef> TryGetEntityByAccountID(const Frame& frame, const FixedString<128>& accountID);
/// The player of the first legacy character that has one.
std::optional<PlayerRef> TryGetFirstValidPlayer(const Frame& frame);

/// A new legacy character from the player prototype. Throws when the content lacks that.
EntityRef CreateDefaultPlayerEntity(Frame& frame);

}  // namespace FrameExtensions
}  // namespace tandemere::sim
