/*
 * Finds the free cell nearest to a start, counted in steps between side-by-side cells, by a
 * breadth-first search. `cells_verified_` lasts for one `Find`, while `selected_points_` lasts
 * until `BeginRound`, so searches of the same round never return the same cell.
 */
#include "simulation/systems/spawning/CellSearch.h"

#include <algorithm>

#include "simulation/model/Frame.h"

namespace tandemere::sim {

CellSearch::CellSearch(const Grid& grid, LayerMask obstacles)
    : grid_(grid), obstacles_{obstacles, QueryOptions::HitKinematics | QueryOptions::HitDynamics} {
  candidates_.reserve(grid.CellProps.size());
  hits_.reserve(kMaxPlayers);
  BeginRound();
}

void CellSearch::BeginRound() { selected_points_.assign(grid_.CellProps.size(), false); }

std::optional<Point> CellSearch::Find(const Frame& frame, Point start, EntityRef entity) {
  candidates_.clear();
  cells_verified_.assign(grid_.CellProps.size(), false);
  Visit(start);
  // Goes by index because `Visit` appends to the list meanwhile. Unusable cells are expanded too,
  // so the search gets past walls.
  for (size_t next = 0; next < candidates_.size(); ++next) {
    const Point cell = candidates_[next];
    if (TryTake(frame, cell, entity)) return cell;
    Visit({cell.X - 1, cell.Y});
    Visit({cell.X, cell.Y - 1});
    Visit({cell.X + 1, cell.Y});
    Visit({cell.X, cell.Y + 1});
  }
  return std::nullopt;
}

void CellSearch::Visit(Point cell) {
  if (!grid_.Contains(cell) || cells_verified_[IndexOf(cell)]) return;
  // Marked when queued, not when tried, so no cell is queued twice.
  cells_verified_[IndexOf(cell)] = true;
  candidates_.push_back(cell);
}

bool CellSearch::TryTake(const Frame& frame, Point cell, EntityRef entity) {
  if (grid_.GetCell(cell).State != CellProperties::kUsable || selected_points_[IndexOf(cell)]) return false;
  // Marked before the overlap test, so a blocked cell isn't tried again this round.
  selected_points_[IndexOf(cell)] = true;
  Physics3D::OverlapSphere(frame, grid_.GetCellWorldPosition(cell), grid_.Scale * 0.5_fp, obstacles_, hits_);
  return std::ranges::all_of(hits_, [entity](const Hit3D& hit) { return hit.Entity == entity; });
}

}  // namespace tandemere::sim
