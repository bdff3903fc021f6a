#include "platform/realtime/service/TickFeed.h"

namespace tandemere::realtime {
namespace {

constexpr size_t kTicksPerMessage = 2;
constexpr size_t kMaxRepeatedTicks = 8;
/// For a reliable message and its unreliable companion together: with headers, 30 of them stay below 25 kB a second.
constexpr size_t kBudgetBytes = 600;

}  // namespace

void TickFeed::Add(int32_t number, Bytes tick, std::span<const PeerId> players) {
  if (recent_.size() == kMaxRepeatedTicks) recent_.pop_front();
  unsent_bytes_ += tick.size();
  recent_.push_back(std::move(tick));
  // Two ticks full of commands would not fit into one message.
  if (++unsent_count_ < kTicksPerMessage && unsent_bytes_ < kMaxPayloadBytes) return;

  outbox_.Broadcast(players, Newest(unsent_count_, number), Delivery::Reliable);
  const size_t repeated = unsent_bytes_ < kBudgetBytes ? CountThatFits(kBudgetBytes - unsent_bytes_) : 0;
  if (repeated > unsent_count_) outbox_.Broadcast(players, Newest(repeated, number), Delivery::Unreliable);
  unsent_count_ = 0;
  unsent_bytes_ = 0;
}

TickBatch TickFeed::Newest(size_t count, int32_t last_number) const {
  const auto length = static_cast<int32_t>(count);
  return {game_id_, last_number - length + 1, {recent_.end() - length, recent_.end()}};
}

size_t TickFeed::CountThatFits(size_t budget) const {
  size_t count = 0;
  for (auto tick = recent_.rbegin(); tick != recent_.rend() && tick->size() <= budget; ++tick) {
    budget -= tick->size();
    ++count;
  }
  return count;
}

}  // namespace tandemere::realtime
