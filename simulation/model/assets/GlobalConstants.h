#pragma once

#include <string_view>

#include "platform/lockstep/assets/AssetObject.h"
#include "platform/lockstep/math/FPVector3.h"
#include "simulation/model/AssetRefs.h"

namespace tandemere::sim {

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
