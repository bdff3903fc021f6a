#pragma once

#include <string_view>

#include "platform/lockstep/ecs/GameDefinition.h"
#include "simulation/model/Framework.h"

namespace tandemere::sim {

/// The folder of the simulation's assets, below the baked content.
inline constexpr std::string_view kAssetFolder = "simulation";
/// The simulation configuration that every map uses.
inline constexpr std::string_view kSimulationConfigPath = "Resources/DB/Configs/SimulationConfig";

/// This game, for the framework's `AssetDatabase`.
const GameDefinition& Game();

}  // namespace tandemere::sim
