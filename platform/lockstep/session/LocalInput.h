#pragma once

#include <deque>
#include <vector>

#include "platform/realtime/protocol/Messages.h"

namespace tandemere::lockstep {

/// The local player's recent input, as it was sent to the service and as prediction replays it.
class LocalInput {
 public:
  /// The input holds from `tick`, or from just after the previous sample if that is later.
  void Add(int tick, realtime::PackedInput input);
  /// Empty before the first sample.
  realtime::ByteView At(int tick) const;
  /// What to send now. It repeats earlier samples, in case their own message was lost.
  std::vector<realtime::InputSample> Newest() const;
  /// Forgets what no tick after `verified_tick` needs.
  void Trim(int verified_tick);

 private:
  std::deque<realtime::InputSample> samples_;
};

}  // namespace tandemere::lockstep
