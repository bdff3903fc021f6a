#pragma once

#include "platform/lockstep/ecs/System.h"
#include "simulation/model/Framework.h"

namespace tandemere::lockstep {
class SimulationConfig;
}

namespace tandemere::sim {

/// The rules of one legacy game mode.
class GameModeSystemGroup final : public SystemGroup {
 public:
  using SystemGroup::SystemGroup;
};

namespace SystemSetup {

/// A session's top-level systems, in running order. Throws `OutOfRangeError` for an unknown game mode.
SystemList CreateSystems(const RuntimeConfig& gameConfig, const SimulationConfig& simulationConfig);
/// Those of every game mode but `TD2`.
SystemList BootstrapLegacyTD(const RuntimeConfig& gameConfig);

}  // namespace SystemSetup
}  // namespace tandemere::sim
