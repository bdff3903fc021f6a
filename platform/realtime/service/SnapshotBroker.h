#pragma once

#include <map>
#include <optional>

#include "platform/realtime/service/Outbox.h"

namespace tandemere::realtime {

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

}  // namespace tandemere::realtime
