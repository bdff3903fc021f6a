/*
 * Finds a parameter by its hashed name and gives its index in the list, or nothing if it isn't
 * there.
 */
#include "platform/engine/animation/AnimatorController.h"

#include <algorithm>

namespace tandemere::engine {

std::optional<size_t> AnimatorController::FindParameter(ParameterId id) const {
  const auto found = std::ranges::find(Parameters, id, &Parameter::Id);
  if (found == Parameters.end()) return std::nullopt;
  return found - Parameters.begin();
}

}  // namespace tandemere::engine
