#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/lockstep/assets/AssetObject.h"
#include "platform/lockstep/math/FPQuaternion.h"
#include "platform/lockstep/math/FPVector3.h"
#include "simulation/model/AssetRefs.h"
#include "simulation/model/Framework.h"

namespace tandemere::core {
class Node;
}

namespace tandemere::lockstep {
class AssetLoader;
}

namespace tandemere::sim {

/// A cell of a `Grid`; `Y` is its index along the grid's z axis.
struct Point {
  int32_t X = 0;
  int32_t Y = 0;
  TD_RECORD(Point, X, Y)

  bool operator==(const Point&) const = default;
  int32_t GetHashCode() const { return static_cast<int32_t>(static_cast<uint32_t>(X) * 397) ^ Y; }
  std::string ToString() const;
};

/// One cell of a `Grid`. Content writes it as `[state, height]`.
struct CellProperties {
  static constexpr int32_t kUsable = 1;

  /// Only on a cell whose state is `kUsable` may a player be placed.
  int32_t State = 0;
  /// Of the floor, along world up.
  FP Height;
  TD_RECORD(CellProperties, State, Height)

  void Load(const core::Node& node, AssetLoader& loader);
};

/// Square cells laid over a map's walkable floor.
struct Grid {
  /// The outer corner of cell (0, 0).
  FPVector3 Origin;
  /// The unit directions of the grid's axes.
  FPVector3 XNormal;
  FPVector3 ZNormal;
  /// For tools; the arithmetic uses the normals.
  FPQuaternion Rotation;
  /// A cell's edge length.
  FP Scale;
  int32_t Width = 0;
  int32_t Depth = 0;
  /// Cell (x, z) is at x + z × `Width`.
  std::vector<CellProperties> CellProps;
  TD_RECORD(Grid, Origin, XNormal, ZNormal, Rotation, Scale, Width, Depth, CellProps)

  Grid() = default;
  /// With all cells zero.
  Grid(const FPVector3& origin, const FPVector3& xNormal, const FPVector3& zNormal, const FPQuaternion& rotation,
       FP scale, int width, int depth);

  /// Whether there is exactly one entry for each cell.
  bool IsValid() const;
  bool Contains(Point cell) const { return cell.X >= 0 && cell.X < Width && cell.Y >= 0 && cell.Y < Depth; }
  std::string ToString() const;

  /// Throws `OutOfRangeError` for an index outside `CellProps`.
  const CellProperties& GetCell(int x, int z) const;
  const CellProperties& GetCell(Point cell) const { return GetCell(cell.X, cell.Y); }
  /// The centre of the cell, on its floor.
  FPVector3 GetCellWorldPosition(int x, int z) const;
  FPVector3 GetCellWorldPosition(Point cell) const { return GetCellWorldPosition(cell.X, cell.Y); }
  /// The cell's corner, at the grid's own height.
  FPVector3 GetVertBaseWorldPosition(int x, int z) const;
  FPVector3 GetVertBaseWorldPosition(Point cell) const { return GetVertBaseWorldPosition(cell.X, cell.Y); }
  /// The cell under `position`; for a position outside the grid, the nearest border cell.
  Point GetCellFromWorldPosition(const FPVector3& position) const;
  /// The cell whose centre is nearest, heights included; on a tie the lowest x, then the lowest z.
  Point GetCellFromNearestWorldPosition(const FPVector3& position) const;
  /// `position` snapped to the centre of its cell.
  FPVector3 NormalizeWorldPosition(const FPVector3& position) const;
};

/// A place where players enter a map, and the way they face there.
struct EntryPoint {
  sim::Point Point;
  FPQuaternion Rotation;
  TD_RECORD(EntryPoint, Point, Rotation)
};

/// Where players may stand on a map. The baker makes it from the map's recipe, and the map names it as its `UserAsset`.
class EnvironmentExtraData final : public AssetObject {
 public:
  /// At least one, each inside the grid.
  std::vector<EntryPoint> EntryPoints;
  sim::Grid Grid;
  TD_RECORD(EnvironmentExtraData, EntryPoints, Grid)

  /// Each of these draws once from the frame's `RNG`.
  int GetRandomEntryPointIndex(Frame& frame) const;
  const EntryPoint& GetRandomEntryPoint(Frame& frame) const { return EntryPoints[GetRandomEntryPointIndex(frame)]; }

  void Loaded(const AssetDatabase& assets) override;
};

namespace EnvironmentExtraDataExtensions {

/// The current map's; null when it names none, or something else.
const EnvironmentExtraData* GetEnvironmentExtraData(const Frame& frame);
/// Whether `data` could be set to the current map's.
bool TryGetEnvironmentExtraData(const Frame& frame, const EnvironmentExtraData*& data);

}  // namespace EnvironmentExtraDataExtensions

/// The figures that all maps share. It is found by its path.
class GlobalConstants final : public AssetObject {
 public:
  static constexpr std::string_view kPath = "Resources/DB/Configs/GlobalConstants";

  /// The seconds for which a leaving player's character stays.
  FP PlayerLeaveTimeout = FP::FromRaw(87381);
  /// Whatever is outside this box is out of bounds.
  FPBounds3 OutOfBounds;
  /// The height at which a character is dropped when no cell is free.
  FP OutOfBoundsYReset = 8;
  TD_RECORD(GlobalConstants, PlayerLeaveTimeout, OutOfBounds, OutOfBoundsYReset)
};

namespace GlobalConstantsExtensions {

/// Throws when the content lacks it.
const GlobalConstants& GetGlobalConstantsData(const Frame& frame);

}  // namespace GlobalConstantsExtensions
}  // namespace tandemere::sim
