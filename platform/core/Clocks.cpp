/*
 * Advances scaled and unscaled time from a single reading of the real clock per BeginFrame, so
 * both hold still within a frame while real time runs on.
 */
#include "platform/core/Clocks.h"

#include <algorithm>
#include <chrono>

namespace tandemere::core {
namespace {

double MonotonicSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

SteadyClock::SteadyClock() : start_(MonotonicSeconds()) {}

double SteadyClock::Now() const { return MonotonicSeconds() - start_; }

void Clocks::BeginFrame() {
  const double now = real_.Now();
  const double elapsed = now - last_frame_;
  // The cap applies before TimeScale: at 0.5, a 2 s hitch adds 2 to unscaled time but only about
  // 0.167 here.
  const double scaled = std::min<double>(elapsed, kMaxScaledDelta) * TimeScale;
  last_frame_ = now;
  unscaled_ = {unscaled_.Now + elapsed, static_cast<float>(elapsed)};
  scaled_ = {scaled_.Now + scaled, static_cast<float>(scaled)};
  ++frame_count_;
}

double Clocks::Now(ClockKind kind) const {
  if (kind == ClockKind::Real) return real_.Now();
  return kind == ClockKind::Scaled ? scaled_.Now : unscaled_.Now;
}

}  // namespace tandemere::core
