/*
 * Looks up legacy characters and players by scanning the frame's `PlayerInfo` components, converts
 * times to ticks, and creates player entities. Each lookup walks the filter in order and stops at
 * the first match, so its cost grows with the number of characters. Nothing is cached between
 * calls.
 */
#include "simulation/model/helpers/FrameExtensions.h"

#include "platform/lockstep/assets/AssetLoader.h"
#include "platform/lockstep/math/FP.h"
#include "simulation/model/Frame.h"
#include "simulation/model/components/PlayerComponents.h"

namespace tandemere::sim {
namespace FrameExtensions {

// Rounding up keeps a short positive time from becoming 0 ticks: at an `UpdateRate` of 60, 0.51 s
// is 30.6 ticks and gives 31.
int ConvertTimeToTicks(const Frame& frame, FP time) { return FPMath::CeilToInt(time * frame.UpdateRate); }

std::optional<EntityRef> TryGetEntityByPlayer(const Frame& frame, PlayerRef player) {
  for (auto [entity, info] : frame.Filter<PlayerInfo>()) {
    if (info.Player == player) return entity;
  }
  return std::nullopt;
}

std::optional<EntityRef> TryGetEntityByAccountID(const Frame& frame, const FixedString<128>& accountID) {
  for (auto [entity, info] : frame.Filter<PlayerInfo>()) {
    if (info.AccountID == accountID) return entity;
  }
  return std::nullopt;
}

std::optional<PlayerRef> TryGetFirstValidPlayer(const Frame& frame) {
  for (auto [entity, info] : frame.Filter<PlayerInfo>()) {
    if (info.Player.IsValid()) return info.Player;
  }
  return std::nullopt;
}

EntityRef CreateDefaultPlayerEntity(Frame& frame) {
  return frame.Create(RequireAsset(frame.FindAsset<EntityPrototype>(kPlayerPrototypePath)));
}

}  // namespace FrameExtensions
}  // namespace tandemere::sim
