#include "platform/realtime/client/ServiceClock.h"

#include <algorithm>
#include <array>

namespace tandemere::realtime {
namespace {

constexpr size_t kSampleCount = 16;

}  // namespace

void ServiceClock::AddSample(Time sent, Time arrived, Time answered) {
  if (samples_.size() == kSampleCount) samples_.pop_front();
  samples_.push_back({arrived - sent, answered - sent});
  // Not the very worst, or one freak delay would push the whole game ahead for seconds.
  arrival_offset_ = Percentile(&Sample::ArrivalOffset, 90);
  round_trip_ = Percentile(&Sample::RoundTrip, 50);
}

Time ServiceClock::Percentile(Time Sample::*field, size_t percent) const {
  std::array<Time, kSampleCount> values;
  const auto end = std::ranges::transform(samples_, values.begin(), field).out;
  const auto wanted = values.begin() + (samples_.size() - 1) * percent / 100;
  std::nth_element(values.begin(), wanted, end);
  return *wanted;
}

}  // namespace tandemere::realtime
