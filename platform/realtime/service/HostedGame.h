#pragma once

#include <array>
#include <deque>
#include <optional>
#include <string>

#include "platform/realtime/protocol/ConfirmedTick.h"
#include "platform/realtime/service/ChecksumJudge.h"
#include "platform/realtime/service/SnapshotBroker.h"
#include "platform/realtime/service/TickFeed.h"

namespace tandemere::realtime {

struct GameSettings {
  uint32_t Id = 0;
  Bytes Config;
  bool IsAuthenticated = false;
  bool PublishesUserIds = true;
};

/// The service's side of a room's game. It never simulates: on its own clock it confirms a tick from whatever the
/// players have sent by then, so nobody waits for anybody. Whatever a peer sends is bound to that peer's slot.
class HostedGame {
 public:
  HostedGame(Outbox& outbox, GameSettings settings, Time now);

  /// Gives the peer the lowest free slot. False while there is none, or while the user's earlier slot is departing.
  bool TryAdmit(PeerId peer, const std::string& user_id, Time now);
  bool HasPlayer(PeerId peer) const;
  /// The peer's slot departs once its queued commands and records have been confirmed.
  void Remove(PeerId peer);
  /// Nobody is left who has the game's state.
  bool IsOver() const { return !snapshots_.AnyoneHoldsState(); }

  void Update(Time now);

  // These throw `ProtocolError` for a message that the peer had no business sending.
  void Receive(PeerId peer, const InputSamples& message, Time now);
  void Receive(PeerId peer, PlayerCommand message, Time now);
  void Receive(PeerId peer, PlayerRecord message, Time now);
  void Receive(PeerId peer, Snapshot message, Time now);
  void Receive(PeerId peer, SnapshotRefused message, Time now);
  void Receive(PeerId peer, const ChecksumReport& message, Time now);

 private:
  struct Player {
    /// Unset once the player has left.
    std::optional<PeerId> Peer;
    std::string UserId;
    std::deque<InputSample> Inputs = {};
    int32_t NewestInputTick = 0;
    std::deque<TimedPayload> Commands = {};
    std::deque<TimedPayload> Records = {};
    bool HasDiverged = false;
  };

  std::optional<int> FindSlot(PeerId peer) const;
  int SlotOf(PeerId peer) const;
  void Enqueue(PeerId peer, std::deque<TimedPayload>& queue, TimedPayload payload);
  void ConfirmTick();
  void ConfirmSlot(int slot, Player& player);
  void ConfirmPayload(int slot, std::deque<TimedPayload>& queue, std::vector<SlotPayload>& confirmed) const;

  Outbox& outbox_;
  GameSettings settings_;
  Time epoch_;
  std::array<std::optional<Player>, kMaxPlayers> players_;
  std::vector<PeerId> peers_;
  ConfirmedTick tick_;
  ConfirmedTick previous_tick_;
  TickFeed feed_;
  SnapshotBroker snapshots_;
  ChecksumJudge checksums_;
};

}  // namespace tandemere::realtime
