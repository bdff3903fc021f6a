#pragma once

#include <string_view>

#include "platform/lockstep/ecs/GameDefinition.h"
#include "platform/lockstep/ecs/System.h"
#include "simulation/model/Framework.h"

namespace tandemere::lockstep {
class CommandRegistry;
class Schema;
class SimulationConfig;
}  // namespace tandemere::lockstep

namespace tandemere::sim {

/// The folder of the simulation's assets, below the baked content.
inline constexpr std::string_view kAssetFolder = "simulation";
/// The simulation configuration that every map uses.
inline constexpr std::string_view kSimulationConfigPath = "Resources/DB/Configs/SimulationConfig";

/// This game, for the framework's `AssetDatabase`.
const GameDefinition& Game();

/// Adds the game's data-asset classes.
void RegisterAssets(Schema& schema);

/// Adds the game's components and its global record, after the framework's own.
void RegisterComponents(Schema& schema);

namespace DeterministicCommandSetup {

/// Adds the game mode's commands after the framework's two. The same id names different commands in the two player
/// models.
void AddCommandFactoriesUser(CommandRegistry& commands, const RuntimeConfig& gameConfig,
                             const SimulationConfig& simulationConfig);

}  // namespace DeterministicCommandSetup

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
