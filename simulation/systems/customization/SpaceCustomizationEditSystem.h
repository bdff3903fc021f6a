#pragma once

#include "simulation/model/System.h"

namespace tandemere::sim {

/// Marks the characters whose players are editing the space, and tells every device of each start and stop.
class SpaceCustomizationEditSystem final : public System,
                                           public ISignalOnSpaceCustomizationEditStart,
                                           public ISignalOnSpaceCustomizationEditStop {
  void OnSpaceCustomizationEditStart(Frame& frame, EntityRef entity) override;
  void OnSpaceCustomizationEditStop(Frame& frame, EntityRef entity) override;
};

}  // namespace tandemere::sim
