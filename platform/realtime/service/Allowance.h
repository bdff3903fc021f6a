#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/realtime/transport/Transport.h"

namespace tandemere::realtime {

/// A rate limit: so much a second, with up to `burst` saved up. It starts full.
class Allowance {
 public:
  Allowance(int64_t per_second, int64_t burst) : per_second_(per_second), burst_(burst) {}

  /// False when the amount is more than is left.
  bool Spend(size_t amount, Time now) {
    refilled_at_ = std::max(refilled_at_, now) + TimeToEarn(static_cast<int64_t>(amount));
    return refilled_at_ - now <= TimeToEarn(burst_);
  }

 private:
  Time TimeToEarn(int64_t amount) const { return Time(std::chrono::seconds(amount)) / per_second_; }

  int64_t per_second_;
  int64_t burst_;
  Time refilled_at_{0};
};

}  // namespace tandemere::realtime
