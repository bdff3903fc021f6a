#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/lockstep/ecs/PlayerRef.h"

namespace tandemere::lockstep {

class EventBase;
class SimGame;

/// What tells one not-synced event from another across re-simulations.
struct EventKey {
  int Tick = 0;
  int Id = 0;
  int32_t Hash = 0;

  auto operator<=>(const EventKey&) const = default;
};

/// This device's verified frame differs from the other players'.
struct ChecksumError {
  struct PlayerChecksum {
    PlayerRef Player;
    uint64_t Checksum = 0;
  };

  int Tick = 0;
  /// Of everyone who reported one for that tick, this device included.
  std::vector<PlayerChecksum> Checksums;
  /// The number of the dumped frame: `Tick`, unless the report came so late that only a later frame was left.
  int DumpTick = 0;
  std::string FrameDump;
};

/// What a session tells its owner, always from inside `Session::Update`. A callback may send commands and records and
/// may shut the session down, but must not destroy it. What a callback throws is logged and the update goes on.
class SessionCallbacks {
 public:
  virtual ~SessionCallbacks() = default;

  /// The local player's input in the game's wire form, at most 64 bytes. Asked at most once an update, and only in an
  /// update that reaches a new tick; the answer holds for all of that update's ticks.
  virtual std::vector<uint8_t> PollInput(SimGame&) { return {}; }

  /// The game has its frames and its local player. Raised once, before any event.
  virtual void OnGameStarted(SimGame&) {}
  /// Follows `OnGameStarted` when the first frame came from a snapshot, so that its world was never announced by
  /// events.
  virtual void OnGameResynced(SimGame&) {}

  /// After the update's ticks, in raising order. `event.Game` is set.
  virtual void OnEvent(const EventBase& /*event*/) {}
  /// The tick of a not-synced event that was delivered is now verified, and raised it too, or did not.
  virtual void OnEventConfirmed(SimGame&, const EventKey&) {}
  virtual void OnEventCanceled(SimGame&, const EventKey&) {}

  /// Once a second in a networked game.
  virtual void OnChecksumComputed(SimGame&, int /*tick*/, uint64_t /*checksum*/) {}
  /// At most once for a session, which goes on running.
  virtual void OnChecksumError(SimGame&, const ChecksumError&) {}
};

}  // namespace tandemere::lockstep
