#pragma once

#include "simulation/model/System.h"
#include "simulation/model/events/SpaceEvents.h"

namespace tandemere::sim {

/// Marks the characters whose players are editing the space, and tells every device of each start and stop.
class SpaceCustomizationEditSystem final : public System,
                                           public ISignalOnSpaceCustomizationEditStart,
                                           public ISignalOnSpaceCustomizationEditStop {
  void OnSpaceCustomizationEditStart(Frame& frame, EntityRef entity) override {
    frame.Add<SpaceCustomization>(entity);
    frame.Events.SpaceCustomizationEditStart(frame.Get<PlayerInfo>(entity));
  }
  void OnSpaceCustomizationEditStop(Frame& frame, EntityRef entity) override {
    frame.Remove<SpaceCustomization>(entity);
    frame.Events.SpaceCustomizationEditStop(frame.Get<PlayerInfo>(entity));
  }
};

}  // namespace tandemere::sim
