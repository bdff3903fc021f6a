#pragma once

#include <vector>

#include "platform/lockstep/assets/AssetObject.h"
#include "simulation/model/AssetRefs.h"
#include "simulation/model/assets/Grid.h"

namespace tandemere::sim {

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
}  // namespace tandemere::sim
