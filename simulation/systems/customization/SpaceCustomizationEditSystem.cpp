/*
 * Sets or clears the `SpaceCustomization` mark on the signalled entity and then raises the
 * matching event with the `PlayerInfo` read from that same entity, which therefore has to carry
 * one.
 */
#include "simulation/systems/customization/SpaceCustomizationEditSystem.h"

#include "simulation/model/events/SpaceEvents.h"

namespace tandemere::sim {

void SpaceCustomizationEditSystem::OnSpaceCustomizationEditStart(Frame& frame, EntityRef entity) {
  frame.Add<SpaceCustomization>(entity);
  frame.Events.SpaceCustomizationEditStart(frame.Get<PlayerInfo>(entity));
}

void SpaceCustomizationEditSystem::OnSpaceCustomizationEditStop(Frame& frame, EntityRef entity) {
  frame.Remove<SpaceCustomization>(entity);
  frame.Events.SpaceCustomizationEditStop(frame.Get<PlayerInfo>(entity));
}

}  // namespace tandemere::sim
