/*
 * Ties the framework's frame to the game's own configuration, events, signals and stored controls.
 * A player's bytes enter through `ApplyInput`, are decoded into an `Input`, and reach
 * `SetPlayerInput`, which merges them into the slot kept in the globals; `GetPlayerInput` reads
 * that same slot. Event ids are resolved through a table built from the event list.
 */
#include "simulation/model/Frame.h"

#include <algorithm>
#include <ranges>

#include "platform/lockstep/ecs/FrameContext.h"
#include "platform/lockstep/ecs/FrameSerializer.h"
#include "simulation/model/PresentationState.h"
#include "simulation/model/components/BackpackComponents.h"
#include "simulation/model/components/ControllerComponents.h"
#include "simulation/model/components/FishingComponents.h"
#include "simulation/model/components/MatchComponents.h"
#include "simulation/model/events/SpaceEvents.h"
#include "simulation/model/setup/Game.h"

namespace tandemere::sim {

namespace {

// Compares while the number is still signed: converted to `size_t` first, -1 would become a huge
// index.
size_t CheckedSlot(int player) {
  if (player < 0 || player >= Input::MAX_COUNT) throw core::OutOfRangeError("player is out of range");
  return player;
}

}  // namespace

// The cast is unchecked, so `context.Config` must really point to the game's `RuntimeConfig`.
// `Events` may take `*this` here because the framework's base, whose context it reads, is already
// constructed.
Frame::Frame(FrameContext& context)
    : lockstep::Frame(context),
      RuntimeConfig(static_cast<const sim::RuntimeConfig&>(*context.Config)),
      Events(*this),
      Signals(*this) {}

const Input& Frame::GetPlayerInput(int player) const { return Globals().Inputs[CheckedSlot(player)]; }

// Merges rather than assigns. Each stored button is updated with this frame's number and the new
// down state; copying `input` whole would bring in the sender's ticks instead.
void Frame::SetPlayerInput(int player, const Input& input) {
  Input& stored = Globals().Inputs[CheckedSlot(player)];
  stored.Direction = input.Direction;
  stored.Button0.Update(Number, input.Button0.IsDown());
  stored.Button1.Update(Number, input.Button1.IsDown());
  stored.ReservedButton0.Update(Number, input.ReservedButton0.IsDown());
}

const RuntimePlayer* Frame::GetPlayerData(PlayerRef player) const {
  return static_cast<const RuntimePlayer*>(lockstep::Frame::GetPlayerData(player));
}

// No bytes count as a default `Input`, with no button down. It still passes through
// `SetPlayerInput`, so a button held until then is released instead of staying down.
void Frame::ApplyInput(int slot, ByteSpan input) {
  BitStream stream = BitStream::Reader(input);
  FrameSerializer serializer(stream);
  SetPlayerInput(slot, input.empty() ? Input{} : Input::Read(serializer));
}

namespace {

#define TD_EVENT_ID(Name) Event##Name::kId,
constexpr int kListedIds[] = {TD_SIM_EVENTS(TD_EVENT_ID)};
static_assert(std::ranges::equal(kListedIds, std::views::iota(0, 56)),
              "The list of events is not in the order of their ids.");

#define TD_EVENT_TYPE(Name) &typeid(Event##Name),
constexpr const std::type_info* kEventTypes[] = {TD_SIM_EVENTS(TD_EVENT_TYPE)};

}  // namespace

FrameEvents::FrameEvents(const lockstep::Frame& frame) : frame_(frame), queue_(frame.Context().Events) {}

const std::type_info& FrameEvents::GetEventType(int eventID) {
  // With 56 events, 55 is the last id accepted and 56 throws.
  if (eventID < 0 || eventID >= std::ssize(kEventTypes)) throw core::OutOfRangeError("eventID is out of range");
  return *kEventTypes[eventID];
}

Input Input::Read(FrameSerializer& serializer) {
  Input input;
  serializer.Serialize(input);
  return input;
}

void Input::Write(FrameSerializer& serializer, Input input) { serializer.Serialize(input); }

Bytes Input::ToByteArray() const {
  BitStream stream = BitStream::Writer();
  FrameSerializer serializer(stream);
  Write(serializer, *this);
  return stream.ToBytes();
}

// A combination such as `Button0 | Button1` has the value 3, matches no case and yields a default
// button.
Button Input::Select(InputButtons button) const {
  switch (button) {
    case InputButtons::Button0: return Button0;
    case InputButtons::Button1: return Button1;
    case InputButtons::ReservedButton0: return ReservedButton0;
  }
  return {};
}

}  // namespace tandemere::sim
