#include "platform/lockstep/session/PlayClock.h"

#include <algorithm>

#include "platform/realtime/protocol/Limits.h"

namespace tandemere::lockstep {
namespace {

using namespace std::chrono_literals;
using realtime::Time;

constexpr Time kSafetyMargin = 8ms;
/// A longer frame is a hitch, not the frame rate.
constexpr Time kLongestFrame = 100ms;
constexpr int kFramesAveraged = 8;
/// The clock changes speed by at most one part in this many, which the eye doesn't notice.
constexpr int kSlew = 16;
/// When it is further off than this, it jumps.
constexpr Time kJumpThreshold = 250ms;
/// Latency up to this many ticks is hidden by prediction alone.
constexpr int kUndelayedTicks = 7;

}  // namespace

void PlayClock::Advance(Time elapsed, Time arrival, Time round_trip) {
  frame_time_ += (std::min(elapsed, kLongestFrame) - frame_time_) / (is_set_ ? kFramesAveraged : 1);
  ChooseInputDelay(round_trip);

  // An input counts from the first of its frame's ticks, which lies up to a frame in the past.
  const Time wanted = arrival + frame_time_ + kSafetyMargin - realtime::TimeOfTick(input_delay_);
  now_ += elapsed;
  const Time error = wanted - now_;
  const bool jumps = !is_set_ || std::chrono::abs(error) > kJumpThreshold;
  now_ += jumps ? error : std::clamp(error, -elapsed / kSlew, elapsed / kSlew);
  is_set_ = true;
}

void PlayClock::ChooseInputDelay(Time round_trip) {
  const int64_t excess = realtime::TickAt(round_trip + frame_time_) - kUndelayedTicks;
  const auto delay = static_cast<int>(std::clamp<int64_t>(excess, 0, max_input_delay_));
  // A link on the edge between two delays would otherwise flip between them.
  if (!is_set_ || std::abs(delay - input_delay_) > 1) input_delay_ = delay;
}

}  // namespace tandemere::lockstep
