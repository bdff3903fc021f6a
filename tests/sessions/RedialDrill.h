#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/realtime/client/RealtimeClient.h"

namespace tandemere::testing_support {

/// Clients that each join a room, leave the service and dial it again after a pause, round after round; and how each
/// redial went. The pauses, counted in frames of 1/60 s, spread evenly from 0 to `most_frames` over all redials.
/// Driven from the caller's thread, in real time.
class RedialDrill {
 public:
  /// One client for each of `apps`, which say where each one dials.
  RedialDrill(realtime::Network& network, const std::vector<realtime::AppSettings>& apps, int redials,
              int most_frames = 60);
  ~RedialDrill();

  /// Services every client once and takes the next step where one is due. True once all have redialled.
  bool Step();

  /// What went wrong on the way, one line each: a redial that failed is retried, and counted here.
  std::vector<std::string> Failures() const;
  /// Redials that reached the service.
  size_t Redialled() const;
  /// The longest that a redial took, from the request to being admitted.
  realtime::Time Slowest() const;
  std::string Summary() const;

 private:
  class Driver;

  std::vector<std::unique_ptr<Driver>> drivers_;
  int redials_;
};

}  // namespace tandemere::testing_support
