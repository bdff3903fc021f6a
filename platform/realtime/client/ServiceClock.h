#pragma once

#include <deque>

#include "platform/realtime/transport/Transport.h"

namespace tandemere::realtime {

/// What the last few seconds of pings say about the service's clock and the way there.
class ServiceClock {
 public:
  /// `sent` and `answered` are on this device's clock, `arrived` on the service's.
  void AddSample(Time sent, Time arrived, Time answered);

  bool IsKnown() const { return !samples_.empty(); }
  /// The service's time by which a message sent at `now` has all but surely arrived. It is measured directly, so it
  /// holds even when the two directions differ in speed.
  Time ArrivalTime(Time now) const { return now + arrival_offset_; }
  /// The median; 0 until it is known.
  Time RoundTrip() const { return round_trip_; }

 private:
  struct Sample {
    Time ArrivalOffset;
    Time RoundTrip;
  };

  Time Percentile(Time Sample::*field, size_t percent) const;

  std::deque<Sample> samples_;
  Time arrival_offset_{0};
  Time round_trip_{0};
};

}  // namespace tandemere::realtime
