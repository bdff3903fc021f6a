/*
 * Forward-declares the data-asset classes, so that code can name a typed reference to an asset
 * without including its definition.
 */
#pragma once

#include "platform/lockstep/assets/AssetObject.h"
#include "simulation/model/Framework.h"

/// Declares one of the game's data-asset classes, its typed reference `AssetRef<Name>` and that reference's hash prime.
#define TD_ASSET_REF(Name, prime)        \
  namespace sim {                        \
  class Name;                            \
  using AssetRef##Name = AssetRef<Name>; \
  }                                      \
  template <>                            \
  inline constexpr uint32_t lockstep::kAssetRefPrime<sim::Name> = prime;

namespace tandemere {

// This line yields `sim::ActionState`, `sim::AssetRefActionState` and the prime 131. The macro
// must be used directly inside `tandemere`, since it opens `sim` and specialises a `lockstep`
// template. No two entries share a prime.
TD_ASSET_REF(ActionState, 131)
TD_ASSET_REF(ActionStateAnimation, 137)
TD_ASSET_REF(ActionStateGroup, 139)
TD_ASSET_REF(AtomicAction, 149)
TD_ASSET_REF(BackpackItemData, 179)
TD_ASSET_REF(CharacterPhysicsData, 181)
TD_ASSET_REF(EnvironmentExtraData, 193)
TD_ASSET_REF(FishData, 197)
TD_ASSET_REF(FishingGameData, 199)
TD_ASSET_REF(GhostVerticesTestData, 239)
TD_ASSET_REF(GlobalConstants, 241)
TD_ASSET_REF(HexagonData, 271)
TD_ASSET_REF(KickData, 277)
TD_ASSET_REF(KickTargetData, 281)
TD_ASSET_REF(MatchData, 283)
TD_ASSET_REF(TagGameData, 293)

namespace lockstep {
// Declared by hand because the macro would create a separate class in `sim`.
class EntityPrototype;
}

namespace sim {
using AssetRefEntityPrototype = AssetRef<EntityPrototype>;
}

}  // namespace tandemere

#undef TD_ASSET_REF
