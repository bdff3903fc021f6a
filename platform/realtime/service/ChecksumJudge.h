#pragma once

#include <map>
#include <vector>

#include "platform/realtime/service/Outbox.h"

namespace tandemere::realtime {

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

}  // namespace tandemere::realtime
