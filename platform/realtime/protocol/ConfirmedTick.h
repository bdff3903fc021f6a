#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/realtime/protocol/Limits.h"
#include "platform/realtime/protocol/Wire.h"

namespace tandemere::realtime {

/// A player's input as the game serialized it, held without allocating. Empty means no input.
///
/// It travels as the differences of its 32-bit words from an earlier input: one byte when nothing changed, about nine
/// for a stick that moved.
class PackedInput {
 public:
  static constexpr size_t kCapacity = 64;

  PackedInput() = default;
  /// Throws `ProtocolError` when the bytes don't fit.
  explicit PackedInput(ByteView bytes);

  ByteView View() const { return {reinterpret_cast<const uint8_t*>(words_.data()), size_}; }
  bool operator==(const PackedInput&) const = default;

  void WriteChangeFrom(const PackedInput& before, WireWriter& wire) const;
  /// Applies what `WriteChangeFrom` wrote about this input's successor.
  void ReadChange(WireReader& wire);

 private:
  std::array<uint32_t, kCapacity / sizeof(uint32_t)> words_{};
  uint32_t size_ = 0;
};

/// A set of player slots: bit n stands for slot n.
using SlotSet = uint64_t;

constexpr SlotSet OnlySlot(int slot) { return SlotSet{1} << slot; }
constexpr bool HasSlot(SlotSet slots, int slot) { return (slots & OnlySlot(slot)) != 0; }

/// Calls `visit(slot)` for each member, lowest first.
void ForEachSlot(SlotSet slots, auto visit) {
  for (; slots != 0; slots &= slots - 1) visit(std::countr_zero(slots));
}

/// A command or a player record, and whose it is.
struct SlotPayload {
  int Slot = 0;
  Bytes Data;
};

/// All that the service has decided about one tick. It travels as its difference from the tick before, so the service
/// and each client keep one of these and step it forward.
struct ConfirmedTick {
  int32_t Number = 0;
  SlotSet Present = 0;
  /// Empty for absent slots, and in rooms that do not publish them.
  std::array<std::string, kMaxPlayers> UserIds;
  /// Empty for absent slots.
  std::array<PackedInput, kMaxPlayers> Inputs{};

  // These are in slot order and name a slot at most once.
  std::vector<SlotPayload> Commands;
  std::vector<SlotPayload> Records;

  /// Becomes the next tick, in which nothing has happened yet.
  void Step();
  /// Becomes the next tick as `EncodeTick` described it. Throws `ProtocolError`.
  void Step(ByteView encoded);

  void Arrive(int slot, std::string user_id);
  void Depart(int slot);
};

/// Describes `tick` to someone who knows `before`. A slot does not change hands between the two.
Bytes EncodeTick(const ConfirmedTick& before, const ConfirmedTick& tick);

}  // namespace tandemere::realtime
