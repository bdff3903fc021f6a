/*
 * Answers for a polling loop, pass by pass, whether it goes on: the caller's condition decides
 * until the last permitted warning ends the loop without asking it.
 */
#include "client/Shell/Logging/LogLooper.h"

#include "client/Shell/Logging/Log.h"

namespace tandemere::client {

LogLooper::LogLooper(const core::FrameClock& clock, std::function<bool()> condition, std::string log, float time,
                     int break_count, BreakHandler on_break)
    : Log(std::move(log)),
      clock_(&clock),
      condition_(std::move(condition)),
      time_(time),
      interval_timer_(clock.Now),
      break_count_(break_count),
      on_break_(std::move(on_break)) {}

bool LogLooper::Check() {
  // Strictly greater: with a `time` of 2, 2.0 seconds are silent and 2.5 warn.
  if (clock_->Now - interval_timer_ > time_) {
    ResetTime();
    TD_LOG_WARNING(Log);
    if (++log_count_ >= break_count_) {
      if (on_break_) on_break_(*this);
      return false;
    }
  }
  return condition_();
}

}  // namespace tandemere::client
