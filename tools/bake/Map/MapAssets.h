#pragma once

#include <string>
#include <vector>

#include "tools/bake/Model/Model.h"

namespace tandemere::bake {

/// Where players may be put on a map: square cells along x and z over its ground, and the places they enter by.
struct SpawnGrid {
  struct Cell {
    bool Usable = false;
    float Height = 0;
  };

  struct Entry {
    glm::ivec2 Cell;
    float Yaw;  ///< Degrees.
  };

  Vec2 Origin{0};  ///< The outer corner of cell (0, 0), as (x, z).
  float CellSize = 1;
  glm::ivec2 Size{0};
  std::vector<Cell> Cells;  ///< Row by row along z.
  std::vector<Entry> Entries;
};

/// Lays a map recipe's "spawn" over its solids. A cell is usable when it is on fairly level ground with room to stand.
SpawnGrid BuildSpawnGrid(const Value& spawn, const std::vector<Solid>& solids);

}  // namespace tandemere::bake

// The simulation's data assets of a map, as JSON text.
namespace tandemere::bake {

/// A `StaticColliders` asset.
std::string CollidersJson(const std::vector<Solid>& solids);

/// An `EnvironmentExtraData` asset.
std::string EnvironmentJson(const SpawnGrid& grid);

/// What can be stood on, as the simulation has it, in one bare mesh for the client's ray casts.
Model GroundModel(const std::vector<Solid>& solids);

}  // namespace tandemere::bake
