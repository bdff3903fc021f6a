#pragma once

#include <optional>
#include <vector>

#include "platform/lockstep/physics/Physics3D.h"
#include "simulation/model/assets/Grid.h"

namespace tandemere::sim {

/// Finds free cells of a spawn grid, breadth first. It is work space: between rounds it holds nothing that matters.
class CellSearch {
 public:
  /// A body on one of the layers `obstacles` makes a cell unfree. `grid` must outlive the search.
  CellSearch(const Grid& grid, LayerMask obstacles);

  /// Forgets which cells have been handed out.
  void BeginRound();
  /// The free cell nearest to `start` that this round hasn't tried yet. `entity` is not in its own way.
  std::optional<Point> Find(const Frame& frame, Point start, EntityRef entity);

 private:
  size_t IndexOf(Point cell) const { return cell.X + static_cast<size_t>(cell.Y) * grid_.Width; }
  void Visit(Point cell);
  bool TryTake(const Frame& frame, Point cell, EntityRef entity);

  const Grid& grid_;
  QueryFilter obstacles_;
  /// In the order of their discovery.
  std::vector<Point> candidates_;
  /// By cell: whether the running search has made it a candidate.
  std::vector<bool> cells_verified_;
  /// By cell: whether this round has handed it out or found it obstructed.
  std::vector<bool> selected_points_;
  HitCollection3D hits_;
};

}  // namespace tandemere::sim
