#pragma once

#include "simulation/model/Framework.h"

namespace tandemere::lockstep {
class CommandRegistry;
class SimulationConfig;
}  // namespace tandemere::lockstep

namespace tandemere::sim {
namespace DeterministicCommandSetup {

/// Adds the game mode's commands after the framework's two. The same id names different commands in the two player
/// models.
void AddCommandFactoriesUser(CommandRegistry& commands, const RuntimeConfig& gameConfig,
                             const SimulationConfig& simulationConfig);

}  // namespace DeterministicCommandSetup
}  // namespace tandemere::sim
