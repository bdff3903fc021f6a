#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/realtime/protocol/Wire.h"

namespace tandemere::realtime {

/// A player's input as the game packed it, held without allocating. Empty means no input.
class PackedInput {
 public:
  static constexpr size_t kCapacity = 31;

  PackedInput() = default;
  /// Throws `ProtocolError` when the bytes don't fit.
  explicit PackedInput(ByteView bytes) : size_(static_cast<uint8_t>(bytes.size())) {
    if (bytes.size() > kCapacity) throw ProtocolError("an input is too long");
    std::ranges::copy(bytes, bytes_.begin());
  }

  ByteView View() const { return {bytes_.data(), size_}; }
  bool operator==(const PackedInput&) const = default;

  static void Fields(const PackedInput& self, WireWriter& wire) { wire(self.View()); }
  static void Fields(PackedInput& self, WireReader& wire) { self = PackedInput(wire.Next<ByteView>()); }

 private:
  std::array<uint8_t, kCapacity> bytes_{};
  uint8_t size_ = 0;
};

}  // namespace tandemere::realtime
