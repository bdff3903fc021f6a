#pragma once

#include "simulation/model/System.h"

namespace tandemere::sim {

/// Checks each record that a player sends. A valid one updates their controller, takes over the orphaned controller of
/// the same account, or creates a new one.
class _PlayerDataSetSystem final : public System, public ISignalOnPlayerDataSet {
  void OnPlayerDataSet(Frame& frame, PlayerRef player) override;
};

/// Orphans the controller of a player who is gone. It stays in the space until its account returns.
class _PlayerDisconnectedSystem final : public System, public ISignalOnPlayerDisconnected {
  void OnPlayerDisconnected(Frame& frame, PlayerRef player) override;
};

}  // namespace tandemere::sim
