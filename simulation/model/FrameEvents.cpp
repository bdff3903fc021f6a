/*
 * Connects the event raisers to the queue of the frame's context, and finds an event's class from
 * its id. The one event list is expanded twice, into ids and into types.
 */
#include "simulation/model/FrameEvents.h"

#include <algorithm>
#include <ranges>

#include "platform/lockstep/ecs/FrameContext.h"
#include "simulation/model/events/BackpackEvents.h"
#include "simulation/model/events/ControllerEvents.h"
#include "simulation/model/events/FishingEvents.h"
#include "simulation/model/events/MatchEvents.h"
#include "simulation/model/events/PlayerEvents.h"
#include "simulation/model/events/PresentationEvents.h"
#include "simulation/model/events/SpaceEvents.h"

namespace tandemere::sim {
namespace {

#define TD_EVENT_ID(Name) Event##Name::kId,
constexpr int kListedIds[] = {TD_SIM_EVENTS(TD_EVENT_ID)};
// `GetEventType` uses the id as an index, so position and id must agree. Swapping two entries or
// skipping an id stops the build.
static_assert(std::ranges::equal(kListedIds, std::views::iota(0, 56)),
              "The list of events is not in the order of their ids.");

#define TD_EVENT_TYPE(Name) &typeid(Event##Name),
constexpr const std::type_info* kEventTypes[] = {TD_SIM_EVENTS(TD_EVENT_TYPE)};

}  // namespace

// Only references are kept, so the frame and its context's queue must outlive this object.
FrameEvents::FrameEvents(const lockstep::Frame& frame) : frame_(frame), queue_(frame.Context().Events) {}

const std::type_info& FrameEvents::GetEventType(int eventID) {
  if (eventID < 0 || eventID >= std::ssize(kEventTypes)) throw core::OutOfRangeError("eventID is out of range");
  return *kEventTypes[eventID];
}

}  // namespace tandemere::sim
