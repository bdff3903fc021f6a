#pragma once

#include <functional>
#include <string>

#include "platform/core/Clocks.h"

namespace tandemere::client {

/// The condition of a polling loop that warns at intervals while it goes on, and gives up after so many warnings.
class LogLooper {
 public:
  using BreakHandler = std::function<void(LogLooper)>;

  /// `clock` must outlive the looper. `time` is the seconds between warnings.
  LogLooper(const core::FrameClock& clock, std::function<bool()> condition, std::string log, float time,
            int break_count, BreakHandler on_break = nullptr);

  /// Whether the loop should go on.
  bool Check();
  /// Starts the current interval anew.
  void ResetTime() { interval_timer_ = clock_->Now; }

  /// The warning.
  std::string Log;

 private:
  const core::FrameClock* clock_;
  std::function<bool()> condition_;
  float time_;
  double interval_timer_;
  int log_count_ = 0;
  int break_count_;
  BreakHandler on_break_;
};

}  // namespace tandemere::client
