#pragma once

#include "client/Prelude.h"
#include "client/Session/FlatBuffers/SessionMessages.h"

namespace tandemere::client {

class KestryBridgeSystem;
class SimSessionManager;

/// Tells the host whenever the simulation starts, stalls, goes on or ends.
class SimulationStateMessenger final : public ITicking {
 public:
  static void Describe(Dependencies<SimulationStateMessenger>& needs);
  void Tick() override;

 private:
  KestryBridgeSystem* bridge_ = nullptr;
  SimSessionManager* session_ = nullptr;
  SimulationState last_simulation_state_ = SimulationState::Idle;
};

}  // namespace tandemere::client
