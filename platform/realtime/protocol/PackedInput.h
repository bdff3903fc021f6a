#pragma once

#include <array>
#include <cstdint>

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

}  // namespace tandemere::realtime
