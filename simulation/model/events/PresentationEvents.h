#pragma once

#include "simulation/model/PresentationState.h"
#include "simulation/model/events/Event.h"

namespace tandemere::sim {

/// There is a new controlled entity to show; `InstanceID` is its `PresentationID`.
struct EventPresentationStateCreated final : Event<EventPresentationStateCreated, 53> {
  int32_t InstanceID = 0;
  PresentationFrameState FrameState;
  sim::PresentationState PresentationState;
  TD_RECORD(EventPresentationStateCreated, InstanceID, FrameState, PresentationState)
};

/// A controlled entity is no longer to be shown.
struct EventPresentationStateDestroyed final : Event<EventPresentationStateDestroyed, 54> {
  int32_t InstanceID = 0;
  TD_RECORD(EventPresentationStateDestroyed, InstanceID)
};

/// A controlled entity looks different to this device.
struct EventPresentationStateUpdated final : Event<EventPresentationStateUpdated, 55, Delivery::Any> {
  int32_t InstanceID = 0;
  PresentationState Value;
  TD_RECORD(EventPresentationStateUpdated, InstanceID, Value)
};

}  // namespace tandemere::sim
