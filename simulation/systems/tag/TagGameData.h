#pragma once

#include <vector>

#include "platform/lockstep/assets/AssetObject.h"
#include "simulation/model/AssetRefs.h"

namespace tandemere::sim {

/// What becoming It, and ceasing to be, does to a character.
class TagGameData final : public AssetObject {
 public:
  /// The seconds for which a new It can't tag, so that It isn't passed straight back.
  FP YouAreItCooldown = 1;
  /// Not played by an It who was drawn by lot.
  AssetRefActionState AddItActionState;
  AssetRefActionState RemoveItActionState;
  std::vector<AssetRefAtomicAction> AddItAtomicActions;
  std::vector<AssetRefAtomicAction> RemoveItAtomicActions;
  TD_RECORD(TagGameData, YouAreItCooldown, AddItActionState, RemoveItActionState, AddItAtomicActions,
            RemoveItAtomicActions)
};

}  // namespace tandemere::sim
