/*
 * Turns inputs and whole ticks into differences from what the receiver already holds, and applies
 * such differences. `EncodeTick` compares two ticks and writes section bits, slot sets and
 * entries; `Step` reads them back in the same order, onto a tick that must equal the encoder's
 * `before`. The bytes don't name that base, so ticks have to be applied in sequence with none
 * skipped or repeated.
 */
#include "platform/realtime/protocol/ConfirmedTick.h"

#include <algorithm>
#include <bit>

namespace tandemere::realtime {

namespace {

static_assert(std::endian::native == std::endian::little, "Words are made of the game's bytes as they lie in memory");

/// A change begins with a bit for each word that differs and, above those, this one for the size.
constexpr uint32_t kSizeChanged = 1u << (PackedInput::kCapacity / sizeof(uint32_t));

}  // namespace

PackedInput::PackedInput(ByteView bytes) : size_(static_cast<uint32_t>(bytes.size())) {
  if (bytes.size() > kCapacity) throw ProtocolError("an input is too long");
  // Bytes past the input's end stay zero. Equality and differences work on whole words, so
  // leftovers there would count as changes.
  std::ranges::copy(bytes, reinterpret_cast<uint8_t*>(words_.data()));
}

void PackedInput::WriteChangeFrom(const PackedInput& before, WireWriter& wire) const {
  uint32_t changed = 0;
  for (size_t word = 0; word < words_.size(); ++word) {
    if (words_[word] != before.words_[word]) changed |= 1u << word;
  }
  if (size_ == before.size_) {
    wire(changed);
  } else {
    wire(changed | kSizeChanged, size_);
  }
  // Each round clears the lowest set bit, so words go out in ascending order, as `ReadChange`
  // takes them.
  for (; changed != 0; changed &= changed - 1) {
    const int word = std::countr_zero(changed);
    // Unsigned subtraction wraps and the reader's addition wraps back: a word going from 5 to 3
    // travels as -2.
    wire(static_cast<int32_t>(words_[word] - before.words_[word]));
  }
}

void PackedInput::ReadChange(WireReader& wire) {
  const auto header = wire.Next<uint32_t>();
  const uint32_t size = header & kSizeChanged ? wire.Next<uint32_t>() : size_;
  if (size > kCapacity) throw ProtocolError("an input is too long");
  // Shrinking needs no clearing here: the writer's unused bytes are zero, so words that fell out
  // of use arrive as differences that bring them to zero.
  size_ = size;
  for (uint32_t changed = header & (kSizeChanged - 1); changed != 0; changed &= changed - 1) {
    words_[std::countr_zero(changed)] += static_cast<uint32_t>(wire.Next<int32_t>());
  }
}

namespace {

/// An encoded tick begins with one bit for each of these, set when the section follows; a quiet tick is a single byte.
/// Then come the sections' sets of slots, and then an entry for each slot of each section.
enum Section : uint8_t { kDepartures, kArrivals, kInputs, kCommands, kRecords, kSectionCount };

SlotSet SlotsOf(const std::vector<SlotPayload>& payloads) {
  SlotSet slots = 0;
  for (const SlotPayload& payload : payloads) slots |= OnlySlot(payload.Slot);
  return slots;
}

// Skips departed slots, whose input `Depart` empties on the reader's side. A newcomer's input is
// compared with the empty one of the absent slot.
SlotSet DifferingInputs(const ConfirmedTick& before, const ConfirmedTick& tick) {
  SlotSet slots = 0;
  ForEachSlot(tick.Present, [&](int slot) {
    if (tick.Inputs[slot] != before.Inputs[slot]) slots |= OnlySlot(slot);
  });
  return slots;
}

}  // namespace

void ConfirmedTick::Step() {
  // Incrementing the largest `int32_t` would be undefined behaviour.
  if (Number == std::numeric_limits<int32_t>::max()) throw ProtocolError("a tick number is out of range");
  ++Number;
  Commands.clear();
  Records.clear();
}

void ConfirmedTick::Step(ByteView encoded) {
  // The number advances before anything is read, so a throw further down leaves the tick partly
  // changed.
  Step();
  WireReader wire(encoded);
  const auto sections = wire.Next<uint8_t>();
  std::array<SlotSet, kSectionCount> slots{};
  for (size_t section = 0; section < slots.size(); ++section) {
    if (sections & (1u << section)) wire(slots[section]);
  }

  ForEachSlot(slots[kDepartures], [&](int slot) { Depart(slot); });
  ForEachSlot(slots[kArrivals], [&](int slot) { Arrive(slot, wire.Next<std::string>()); });
  ForEachSlot(slots[kInputs], [&](int slot) { Inputs[slot].ReadChange(wire); });
  ForEachSlot(slots[kCommands], [&](int slot) { Commands.push_back({slot, wire.Next<Bytes>()}); });
  ForEachSlot(slots[kRecords], [&](int slot) { Records.push_back({slot, wire.Next<Bytes>()}); });
  wire.ExpectEnd();
}

void ConfirmedTick::Arrive(int slot, std::string user_id) {
  Present |= OnlySlot(slot);
  UserIds[slot] = std::move(user_id);
}

void ConfirmedTick::Depart(int slot) {
  Present &= ~OnlySlot(slot);
  UserIds[slot].clear();
  Inputs[slot] = {};
}

Bytes EncodeTick(const ConfirmedTick& before, const ConfirmedTick& tick) {
  std::array<SlotSet, kSectionCount> slots{};
  slots[kDepartures] = before.Present & ~tick.Present;
  slots[kArrivals] = tick.Present & ~before.Present;
  slots[kInputs] = DifferingInputs(before, tick);
  slots[kCommands] = SlotsOf(tick.Commands);
  slots[kRecords] = SlotsOf(tick.Records);

  uint32_t sections = 0;
  for (size_t section = 0; section < slots.size(); ++section) {
    if (slots[section] != 0) sections |= 1u << section;
  }
  WireWriter wire;
  // Five sections give at most 31, which fits the `uint8_t` that `Step` reads.
  wire(sections);
  for (const SlotSet members : slots) {
    if (members != 0) wire(members);
  }

  ForEachSlot(slots[kArrivals], [&](int slot) { wire(tick.UserIds[slot]); });
  ForEachSlot(slots[kInputs], [&](int slot) { tick.Inputs[slot].WriteChangeFrom(before.Inputs[slot], wire); });
  // Payloads go out without their slots. Commands of slots 1 and 3 give the set 0b1010 and two
  // payloads, which the reader hands out lowest slot first; a list out of slot order would swap
  // them.
  for (const SlotPayload& command : tick.Commands) wire(command.Data);
  for (const SlotPayload& record : tick.Records) wire(record.Data);
  return wire.Take();
}

}  // namespace tandemere::realtime
