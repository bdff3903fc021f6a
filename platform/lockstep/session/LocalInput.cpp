/*
 * Keeps input samples in strictly rising tick order, so that the input of a tick is the latest
 * sample at or before it.
 */
#include "platform/lockstep/session/LocalInput.h"

#include <algorithm>

namespace tandemere::lockstep {
namespace {

constexpr ptrdiff_t kSamplesPerMessage = 4;

}  // namespace

void LocalInput::Add(int tick, realtime::PackedInput input) {
  samples_.push_back({samples_.empty() ? tick : std::max(tick, samples_.back().Tick + 1), input});
}

realtime::ByteView LocalInput::At(int tick) const {
  const auto sample =
      std::find_if(samples_.rbegin(), samples_.rend(), [tick](const auto& s) { return s.Tick <= tick; });
  return sample == samples_.rend() ? realtime::ByteView() : sample->Input.View();
}

std::vector<realtime::InputSample> LocalInput::Newest() const {
  return {samples_.end() - std::min(std::ssize(samples_), kSamplesPerMessage), samples_.end()};
}

// The front sample may go once the next one already covers the verified tick, and the last four
// stay for Newest to resend.
void LocalInput::Trim(int verified_tick) {
  while (std::ssize(samples_) > kSamplesPerMessage && samples_[1].Tick <= verified_tick) samples_.pop_front();
}

}  // namespace tandemere::lockstep
