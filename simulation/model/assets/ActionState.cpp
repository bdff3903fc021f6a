/*
 * Decides which action state may follow another, and resolves each group at load time to the state
 * that entering it really reaches.
 */
#include "simulation/model/assets/ActionState.h"

#include <algorithm>

#include "platform/core/Errors.h"
#include "platform/lockstep/assets/AssetDatabase.h"

namespace tandemere::sim {

bool ActionState::Allows(AssetRefActionState next) const {
  return std::ranges::find(AllNextStates, next) != AllNextStates.end();
}

void ActionStateGroup::Loaded(const AssetDatabase& assets) {
  leaf_ = this;
  // A chain without repeats can't be longer than the number of assets, so running out of steps
  // proves a circle.
  for (size_t depth = 0; depth <= assets.All().size(); ++depth) {
    const auto* const group = dynamic_cast<const ActionStateGroup*>(leaf_);
    if (!group || group->Substates.empty()) return;
    leaf_ = &assets.Get(group->Substates.front());
  }
  throw core::ContentError("Substates lead in a circle");
}

}  // namespace tandemere::sim
