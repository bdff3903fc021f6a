#pragma once

#include <string>

#include "tools/bake/Map/SpawnGrid.h"

// The simulation's data assets of a map, as JSON text.
namespace tandemere::bake {

/// A `StaticColliders` asset.
std::string CollidersJson(const std::vector<Solid>& solids);

/// An `EnvironmentExtraData` asset.
std::string EnvironmentJson(const SpawnGrid& grid);

/// What can be stood on, as the simulation has it, in one bare mesh for the client's ray casts.
Model GroundModel(const std::vector<Solid>& solids);

}  // namespace tandemere::bake
