#pragma once

#include "platform/realtime/client/ServiceClock.h"

namespace tandemere::lockstep {

/// This device's present in a networked game, counted from tick 0. It runs just far enough ahead of the service for
/// each input to arrive before its tick is confirmed, and follows changes of the link by running slightly fast or slow.
class PlayClock {
 public:
  using Time = realtime::Time;

  explicit PlayClock(int max_input_delay) : max_input_delay_(max_input_delay) {}

  /// `arrival` is the game time at which a message sent now reaches the service.
  void Advance(Time elapsed, Time arrival, Time round_trip);

  Time Now() const { return now_; }
  /// Ticks by which a polled input is put off.
  int InputDelay() const { return input_delay_; }

 private:
  void ChooseInputDelay(Time round_trip);

  int max_input_delay_;
  bool is_set_ = false;
  Time now_{0};
  Time frame_time_{0};
  int input_delay_ = 0;
};

}  // namespace tandemere::lockstep
