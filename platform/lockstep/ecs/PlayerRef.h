#pragma once

#include <cstdint>
#include <string>

namespace tandemere::lockstep {

inline constexpr int kMaxPlayers = 64;

/// A player slot, stored as slot + 1 so that zero is none.
struct PlayerRef {
  int32_t Raw = 0;

  static const PlayerRef None;

  static constexpr PlayerRef FromSlot(int slot) { return {slot + 1}; }
  constexpr bool IsValid() const { return Raw >= 1 && Raw <= kMaxPlayers; }
  /// 0 to 63, or -1 for none.
  constexpr int Slot() const { return IsValid() ? Raw - 1 : -1; }
  constexpr bool operator==(const PlayerRef&) const = default;
  std::string ToString() const { return IsValid() ? "Player " + std::to_string(Slot()) : "Player None"; }
};

inline constexpr PlayerRef PlayerRef::None;

/// A set of player slots.
struct PlayerSet {
  uint64_t Bits = 0;

  constexpr bool Contains(PlayerRef player) const { return player.IsValid() && (Bits >> player.Slot() & 1) != 0; }
  constexpr void Set(PlayerRef player, bool member) {
    if (!player.IsValid()) return;
    const uint64_t bit = uint64_t{1} << player.Slot();
    Bits = member ? Bits | bit : Bits & ~bit;
  }
  constexpr bool operator==(const PlayerSet&) const = default;
};

}  // namespace tandemere::lockstep
