#pragma once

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
