#pragma once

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

}  // namespace tandemere::sim
