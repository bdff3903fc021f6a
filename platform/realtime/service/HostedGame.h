#pragma once

#include <array>
#include <deque>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/realtime/protocol/ConfirmedTick.h"
#include "platform/realtime/protocol/Messages.h"

namespace tandemere::realtime {

/// How the parts of the service reach clients.
class Outbox {
 public:
  struct Dismissal {
    PeerId Peer = 0;
    Goodbye Message;
  };

  explicit Outbox(Transport& transport) : transport_(transport) {}

  void Send(PeerId peer, const ServiceMessage& message, Delivery delivery = Delivery::Reliable) {
    Broadcast({&peer, 1}, message, delivery);
  }

  void Broadcast(std::span<const PeerId> peers, const ServiceMessage& message, Delivery delivery) {
    const Bytes bytes = EncodeServiceMessage(message);
    for (const PeerId peer : peers) transport_.Send(peer, bytes, delivery);
  }

  /// Asks for a connection to be ended once the caller has returned, so that nothing is destroyed under it.
  void Dismiss(PeerId peer, DisconnectCause cause, std::string reason) {
    dismissals_.push_back({peer, {cause, std::move(reason)}});
  }

  std::vector<Dismissal> TakeDismissals() { return std::exchange(dismissals_, {}); }

 private:
  Transport& transport_;
  std::vector<Dismissal> dismissals_;
};

/// Compares the checksums that a game's players report. Those outside a strict majority have diverged; when there is no
/// majority, all have.
class ChecksumJudge {
 public:
  /// How long after a tick its reports are compared. Later ones are ignored.
  static constexpr int kWaitTicks = 2 * kChecksumInterval;

  explicit ChecksumJudge(Outbox& outbox) : outbox_(outbox) {}

  void Add(PeerId peer, int slot, const ChecksumReport& report, int32_t current_tick);
  /// Tells the players who have diverged in the round that ends with this tick, and answers who they are. Their later
  /// reports are discarded, and no more of them should be added.
  std::vector<PeerId> Judge(int32_t current_tick);

 private:
  struct Vote {
    PeerId Peer = 0;
    uint64_t Checksum = 0;
  };

  Outbox& outbox_;
  /// By tick, then by slot.
  std::map<int32_t, std::map<int, Vote>> rounds_;
};

/// Sends a game's confirmed ticks to its players, a couple to a message.
///
/// Each goes out reliably, where one loss holds up everything behind it for a round trip. So the last few also go out
/// unreliably, as far as the bandwidth budget allows, and in all but the busiest rooms a loss costs only one message's
/// wait.
class TickFeed {
 public:
  TickFeed(Outbox& outbox, uint32_t game_id) : outbox_(outbox), game_id_(game_id) {}

  void Add(int32_t number, Bytes tick, std::span<const PeerId> players);

 private:
  TickBatch Newest(size_t count, int32_t last_number) const;
  size_t CountThatFits(size_t budget) const;

  Outbox& outbox_;
  uint32_t game_id_;
  std::deque<Bytes> recent_;
  size_t unsent_count_ = 0;
  size_t unsent_bytes_ = 0;
};

/// Gets late joiners a snapshot. The service cannot make one, so it asks the players who hold the game's state, one
/// after another until one answers.
class SnapshotBroker {
 public:
  explicit SnapshotBroker(Outbox& outbox) : outbox_(outbox) {}

  /// A player who is there from the beginning, and so holds its state without a snapshot.
  void AddFounder(PeerId peer, Time now);
  /// A player who will be sent the ticks after `tick`.
  void AddJoiner(PeerId peer, int32_t tick, Time now);
  void Remove(PeerId peer) { players_.erase(peer); }

  /// When nobody does, the game is over.
  bool AnyoneHoldsState() const;

  /// The player's session is alive, which makes it a good one to ask.
  void NoteActivity(PeerId peer, Time now);
  /// The player's state differs from the others', which makes it the last one to ask.
  void NoteDivergence(PeerId peer);

  void Receive(PeerId peer, Snapshot snapshot, int32_t current_tick);
  void ReceiveRefusal(PeerId peer, Time now);
  void Update(int32_t current_tick, Time now);

 private:
  struct Player {
    /// Unset once the player holds the state.
    std::optional<Time> WaitingSince = {};
    int32_t OldestUsefulTick = 0;
    int Refusals = 0;

    Time LastActive{0};
    bool HasDiverged = false;
    Time LastAsked = Time::min();
    /// Set while the player owes a snapshot.
    std::optional<int32_t> OwedTick = {};
  };

  Player& PlayerOf(PeerId peer);
  std::optional<Time> LongestWait(Time now) const;
  bool IsAnswerDue(Time now) const;
  void AskNext(int32_t current_tick, Time now);
  void DismissUnresponsive(Time now);

  Outbox& outbox_;
  std::map<PeerId, Player> players_;
  Time next_request_{0};
};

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
