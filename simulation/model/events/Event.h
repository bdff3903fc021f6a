#pragma once

#include "platform/lockstep/ecs/Event.h"
#include "platform/lockstep/ecs/Hash.h"
#include "simulation/model/FrameEvents.h"

namespace tandemere::sim {

/// The `count`-th prime, counting from 1.
constexpr int32_t NthPrime(int count) {
  int32_t number = 1;
  while (count > 0) {
    ++number;
    int32_t divisor = 2;
    while (number % divisor != 0) ++divisor;
    if (divisor == number) --count;
  }
  return number;
}

/// Base of the game's events. `Self` lists its fields with `TD_RECORD`, in the order of its raiser's arguments.
template <class Self, int kEventId, Delivery kEventDelivery = Delivery::Synced>
class Event : public EventBase {
 public:
  static constexpr int kId = kEventId;
  static constexpr Delivery kDelivery = kEventDelivery;

  Event() : EventBase(kId, EventFlags{kDelivery == Delivery::Any ? kServerAndClient : kServerAndClient | kSynced}) {}

  int32_t GetHashCode() const final {
    constexpr int32_t kSeed = NthPrime(kId + 12);
    int32_t hash = kSeed;
    static_cast<const Self&>(*this).VisitFields(
        [&](const auto&... fields) { ((hash = FoldHash(hash, HashOf(fields))), ...); });
    return hash;
  }

 private:
  static constexpr auto kSynced = static_cast<int32_t>(EventFlags::Synced);
  static constexpr auto kServerAndClient =
      static_cast<int32_t>(EventFlags::Server) | static_cast<int32_t>(EventFlags::Client);
};

}  // namespace tandemere::sim
