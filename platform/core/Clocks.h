#pragma once

#include <cstdint>

namespace tandemere::core {

/// Time that keeps running during a frame and while the app is paused, in seconds from an arbitrary start.
class RealClock {
 public:
  virtual ~RealClock() = default;
  virtual double Now() const = 0;
};

/// The machine's monotonic clock, counted from this object's creation.
class SteadyClock final : public RealClock {
 public:
  SteadyClock();
  double Now() const override;

 private:
  double start_;
};

/// A clock that moves only when told to, for tests and simulated networks.
class ManualClock final : public RealClock {
 public:
  double Now() const override { return now_; }
  void Advance(double seconds) { now_ += seconds; }

 private:
  double now_ = 0;
};

/// Time that advances once a frame, in seconds.
struct FrameClock {
  double Now = 0;
  /// How much the current frame added.
  float Delta = 0;
};

enum class ClockKind : uint8_t { Scaled, Unscaled, Real };

/// The three clocks: scaled frame time, unscaled frame time and real time.
class Clocks {
 public:
  /// A longer frame counts as this long in scaled time, so that a hitch doesn't make things jump.
  static constexpr float kMaxScaledDelta = 1.f / 3;

  /// `real` must outlive this object.
  explicit Clocks(const RealClock& real) : real_(real), last_frame_(real.Now()) {}

  /// Advances the frame clocks by the real time since the previous call.
  void BeginFrame();

  const FrameClock& Scaled() const { return scaled_; }
  const FrameClock& Unscaled() const { return unscaled_; }
  const RealClock& Real() const { return real_; }
  double Now(ClockKind kind) const;
  int64_t FrameCount() const { return frame_count_; }

  float TimeScale = 1;

 private:
  const RealClock& real_;
  double last_frame_;
  FrameClock scaled_;
  FrameClock unscaled_;
  int64_t frame_count_ = 0;
};

}  // namespace tandemere::core
