/*
 * Finds the shared constants by their fixed path, with RequireAsset guarding against a failed
 * lookup.
 */
#include "simulation/model/assets/GlobalConstants.h"

#include "simulation/model/Frame.h"

namespace tandemere::sim {

const GlobalConstants& GlobalConstantsExtensions::GetGlobalConstantsData(const Frame& frame) {
  return RequireAsset(frame.FindAsset<GlobalConstants>(GlobalConstants::kPath));
}

}  // namespace tandemere::sim
