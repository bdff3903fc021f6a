#pragma once

#include <string_view>

#include "platform/lockstep/assets/AssetObject.h"
#include "simulation/model/AssetRefs.h"

namespace tandemere::sim {

/// How many ticks a tile spends in each of its passing states.
class HexagonData final : public AssetObject {
 public:
  static constexpr std::string_view kPath = "Resources/DB/Game Modes/Hexagon Jump/Data/HexagonDataAsset";

  int32_t DisableToOff = 0;
  int32_t OffToOnTransition = 0;
  int32_t OnToDisable = 0;
  TD_RECORD(HexagonData, DisableToOff, OffToOnTransition, OnToDisable)
};

}  // namespace tandemere::sim
