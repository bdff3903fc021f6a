#include "simulation/model/assets/EnvironmentExtraData.h"

#include "platform/core/Errors.h"
#include "platform/lockstep/assets/AssetDatabase.h"
#include "simulation/model/Frame.h"

namespace tandemere::sim {

int EnvironmentExtraData::GetRandomEntryPointIndex(Frame& frame) const {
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
}  // namespace tandemere::sim
