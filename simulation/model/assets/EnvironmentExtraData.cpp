/*
 * Converts between world positions and the cells of an environment's grid, and finds the
 * environment's data for a frame. Loaded refuses data with a scale of 0 or less, a wrong number of
 * cells or no entry points, which is what lets the conversions divide by Scale and the random
 * choice count on at least one entry.
 */
#include "simulation/model/assets/EnvironmentExtraData.h"

#include <algorithm>

#include "platform/core/Errors.h"
#include "platform/core/Format.h"
#include "platform/lockstep/assets/AssetDatabase.h"
#include "platform/lockstep/assets/AssetLoader.h"
#include "simulation/model/Frame.h"

namespace tandemere::sim {

namespace {

/// Players choose the positions that they ask for. Within this distance no squared length can wrap around.
FPVector3 WithinReach(const FPVector3& position) {
  constexpr FPVector3 kReach = FPVector3::One() * 4'000'000;
  // Each axis is clamped by itself: (5'000'000, 0, 0) becomes (4'000'000, 0, 0).
  return FPVector3::Max(-kReach, FPVector3::Min(position, kReach));
}

int ClampedIndex(FP cells, int count) {
  // The shift rounds down, also below zero. With 3 cells, 2.7 gives 2, 3.2 is held at 2 and -0.5
  // at 0. A count of 0 is raised to 1, because clamp needs an upper bound that isn't below the
  // lower one.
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

// The signs are checked because two negative sizes have a positive product: -2 × -3 would match 6
// cells.
bool Grid::IsValid() const { return Width >= 0 && Depth >= 0 && std::ssize(CellProps) == int64_t{Width} * Depth; }

std::string Grid::ToString() const {
  return core::Format("{0}x{1} grid, {2}", Width, Depth, IsValid() ? "valid" : "invalid");
}

const CellProperties& Grid::GetCell(int x, int z) const {
  // Cells lie row by row along x: with a Width of 4, cell (1, 2) is entry 9.
  const int64_t index = x + int64_t{z} * Width;
  if (index < 0 || index >= std::ssize(CellProps)) {
    throw core::OutOfRangeError(core::Format("Cell {0} is outside the grid", Point{x, z}));
  }
  return CellProps[index];
}

FPVector3 Grid::GetCellWorldPosition(int x, int z) const {
  // The halves lead to the middle of the cell: at Scale 2, cell 0 has its centre 1 unit from
  // Origin along each axis.
  return Origin + XNormal * Scale * (x + 0.5_fp) + ZNormal * Scale * (z + 0.5_fp) +
         FPVector3::Up() * GetCell(x, z).Height;
}

FPVector3 Grid::GetVertBaseWorldPosition(int x, int z) const {
  // Looks up no cell, so x = Width works too and gives the far edge.
  return Origin + XNormal * Scale * x + ZNormal * Scale * z;
}

Point Grid::GetCellFromWorldPosition(const FPVector3& position) const {
  const FPVector3 offset = WithinReach(position) - Origin;
  return {ClampedIndex(FPVector3::Dot(offset, XNormal) / Scale, Width),
          ClampedIndex(FPVector3::Dot(offset, ZNormal) / Scale, Depth)};
}

Point Grid::GetCellFromNearestWorldPosition(const FPVector3& position) const {
  const FPVector3 target = WithinReach(position);
  Point nearest;
  FP least = FP::MaxValue();
  for (int x = 0; x < Width; ++x) {
    for (int z = 0; z < Depth; ++z) {
      const FPVector3 offset = GetCellWorldPosition(x, z) - target;
      const FP distance = offset.Y * offset.Y + offset.X * offset.X + offset.Z * offset.Z;
      // On a tie the earlier cell stays: the one with the lower x, then the lower z.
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

int EnvironmentExtraData::GetRandomEntryPointIndex(Frame& frame) const {
  // Draws from the frame's own generator, which is why the frame can't be const here.
  return frame.RNG.Next(0, static_cast<int32_t>(EntryPoints.size()));
}

void EnvironmentExtraData::Loaded(const AssetDatabase&) {
  if (Grid.Scale <= 0) throw core::ContentError("Grid.Scale must be above 0");
  if (!Grid.IsValid()) throw core::ContentError("Grid.CellProps must have Width × Depth entries");
  if (EntryPoints.empty()) throw core::ContentError("EntryPoints is empty");
  for (const EntryPoint& entry : EntryPoints) {
    if (!Grid.Contains(entry.Point))
      throw core::ContentError("EntryPoints has " + entry.Point.ToString() + ", which is outside the grid");
  }
}

namespace EnvironmentExtraDataExtensions {

const EnvironmentExtraData* GetEnvironmentExtraData(const Frame& frame) {
  return frame.FindAsset<EnvironmentExtraData>(frame.Map().UserAsset.Id);
}

bool TryGetEnvironmentExtraData(const Frame& frame, const EnvironmentExtraData*& data) {
  data = GetEnvironmentExtraData(frame);
  return data != nullptr;
}

}  // namespace EnvironmentExtraDataExtensions

const GlobalConstants& GlobalConstantsExtensions::GetGlobalConstantsData(const Frame& frame) {
  return RequireAsset(frame.FindAsset<GlobalConstants>(GlobalConstants::kPath));
}

}  // namespace tandemere::sim
