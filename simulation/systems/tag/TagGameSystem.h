#pragma once

#include <vector>

#include "platform/lockstep/assets/AssetObject.h"
#include "simulation/model/AssetRefs.h"
#include "simulation/model/System.h"

namespace tandemere::sim {

/// Tag: one player is drawn as It when a round starts and passes it on by touch. When time is up, everyone else scores.
class TagGameSystem final : public System,
                            public ISignalOnMatchStarted,
                            public ISignalOnMatchEnded,
                            public ISignalOnMatchDestroyed,
                            public ISignalOnPlayerEntityDestroyed,
                            public ISignalOnCollision3D {
  void OnMatchStarted(Frame& frame, EntityRef) override;
  void OnMatchEnded(Frame& frame, EntityRef) override;
  void OnMatchDestroyed(Frame& frame, EntityRef) override;
  void OnPlayerEntityDestroyed(Frame& frame, EntityRef entity) override;
  void OnCollision3D(Frame& frame, const CollisionInfo3D& info) override;
};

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
