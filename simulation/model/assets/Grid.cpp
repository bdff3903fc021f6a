/*
 * Converts between world positions and the cells of a rotated grid, and reads a cell's state and
 * height. Positions are first limited to a fixed reach, then projected on the grid's two axes and
 * divided by the cell size. The way back starts at the origin and walks along the same axes, so
 * both directions rely on the normals having unit length.
 */
#include "simulation/model/assets/Grid.h"

#include <algorithm>

#include "platform/core/Errors.h"
#include "platform/core/Format.h"
#include "platform/lockstep/assets/AssetLoader.h"

namespace tandemere::sim {
namespace {

/// Players choose the positions that they ask for. Within this distance no squared length can wrap around.
FPVector3 WithinReach(const FPVector3& position) {
  constexpr FPVector3 kReach = FPVector3::One() * 4'000'000;
  return FPVector3::Max(-kReach, FPVector3::Min(position, kReach));
}

// The shift rounds towards minus infinity, so -0.5 becomes -1 and is then clamped to 0. Taking at
// least 1 for the count keeps the upper bound from falling below the lower one when the grid is
// empty.
int ClampedIndex(FP cells, int count) {
  return static_cast<int>(std::clamp<int64_t>(cells.Raw >> FP::kFractionBits, 0, std::max(count, 1) - 1));
}

}  // namespace

std::string Point::ToString() const { return core::Format("({0}, {1})", X, Y); }

void CellProperties::Load(const core::Node& node, AssetLoader& loader) {
  loader.Read(node.At(0), State);
  loader.Read(node.At(1), Height);
}

Grid::Grid(const FPVector3& origin, const FPVector3& xNormal, const FPVector3& zNormal, const FPQuaternion& rotation,
           FP scale, int width, int depth)
    : Origin(origin),
      XNormal(xNormal),
      ZNormal(zNormal),
      Rotation(rotation),
      Scale(scale),
      Width(width),
      Depth(depth),
      CellProps(int64_t{width} * depth) {}

// The product is taken in 64 bits, since two large int32 sizes could overflow.
bool Grid::IsValid() const { return Width >= 0 && Depth >= 0 && std::ssize(CellProps) == int64_t{Width} * Depth; }

std::string Grid::ToString() const {
  return core::Format("{0}x{1} grid, {2}", Width, Depth, IsValid() ? "valid" : "invalid");
}

const CellProperties& Grid::GetCell(int x, int z) const {
  // In a grid 4 wide, cell (1, 2) has index 1 + 2 × 4 = 9.
  const int64_t index = x + int64_t{z} * Width;
  if (index < 0 || index >= std::ssize(CellProps)) {
    throw core::OutOfRangeError(core::Format("Cell {0} is outside the grid", Point{x, z}));
  }
  return CellProps[index];
}

// The half moves the point from the corner to the middle: with a scale of 2, cell 3 has its centre
// 7 along the axis. Throws as GetCell does, because the height comes from there.
FPVector3 Grid::GetCellWorldPosition(int x, int z) const {
  return Origin + XNormal * Scale * (x + 0.5_fp) + ZNormal * Scale * (z + 0.5_fp) +
         FPVector3::Up() * GetCell(x, z).Height;
}

FPVector3 Grid::GetVertBaseWorldPosition(int x, int z) const {
  return Origin + XNormal * Scale * x + ZNormal * Scale * z;
}

Point Grid::GetCellFromWorldPosition(const FPVector3& position) const {
  const FPVector3 offset = WithinReach(position) - Origin;
  return {ClampedIndex(FPVector3::Dot(offset, XNormal) / Scale, Width),
          ClampedIndex(FPVector3::Dot(offset, ZNormal) / Scale, Depth)};
}

// Tries each cell, so the cost grows with the grid's area. A grid without cells gives (0, 0).
Point Grid::GetCellFromNearestWorldPosition(const FPVector3& position) const {
  const FPVector3 target = WithinReach(position);
  Point nearest;
  FP least = FP::MaxValue();
  for (int x = 0; x < Width; ++x) {
    for (int z = 0; z < Depth; ++z) {
      const FPVector3 offset = GetCellWorldPosition(x, z) - target;
      const FP distance = offset.Y * offset.Y + offset.X * offset.X + offset.Z * offset.Z;
      // Skipping equal distances keeps the first cell found, and the loop order makes that the
      // lowest x, then the lowest z.
      if (distance >= least) continue;
      least = distance;
      nearest = {x, z};
    }
  }
  return nearest;
}

FPVector3 Grid::NormalizeWorldPosition(const FPVector3& position) const {
  return GetCellWorldPosition(GetCellFromWorldPosition(position));
}

}  // namespace tandemere::sim
