#pragma once

#include "simulation/model/System.h"

namespace tandemere::sim {

/// A round of hexagon jump: the warm-up enrols players and puts them on the floor, the match switches the tiles on, and
/// the last one who hasn't fallen scores and cuts the round short. The round only moves on in verified frames.
class HexagonMatchSystem final : public System,
                                 public ISignalOnMatchCreated,
                                 public ISignalOnMatchDestroyed,
                                 public ISignalOnMatchWarmupStarted,
                                 public ISignalOnMatchWarmupEnded,
                                 public ISignalOnMatchStarted,
                                 public ISignalOnMatchEnded,
                                 public ISignalOnPlayerEntityDestroyed,
                                 public ISignalOnOutOfBounds {
  void Update(Frame& frame) override;
  void OnMatchCreated(Frame& frame, EntityRef) override;
  void OnMatchDestroyed(Frame& frame, EntityRef) override;
  void OnMatchWarmupStarted(Frame& frame, EntityRef) override;
  /// The match phase that starts in the same tick does what there is to do.
  void OnMatchWarmupEnded(Frame&, EntityRef) override {}
  void OnMatchStarted(Frame& frame, EntityRef) override;
  void OnMatchEnded(Frame& frame, EntityRef) override;
  void OnPlayerEntityDestroyed(Frame& frame, EntityRef entity) override;
  void OnOutOfBounds(Frame& frame, EntityRef entity) override;
};

}  // namespace tandemere::sim
