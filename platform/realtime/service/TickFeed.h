#pragma once

#include <deque>
#include <span>

#include "platform/realtime/service/Outbox.h"

namespace tandemere::realtime {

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

}  // namespace tandemere::realtime
