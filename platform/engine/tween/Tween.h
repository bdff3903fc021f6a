#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Enum.h"
#include "platform/core/Handle.h"

namespace tandemere::engine {

/// How a tween's progress is shaped. `In` starts gently, `Out` ends gently and `InOut` does both.
enum class Ease : uint8_t {
  Linear,
  // clang-format off
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InExpo, OutExpo, InOutExpo,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
  // clang-format on
};
TD_ENUM_NAMES(Ease, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic,
              InQuart, OutQuart, InOutQuart, InExpo, OutExpo, InOutExpo, InBack, OutBack, InOutBack, InElastic,
              OutElastic, InOutElastic, InBounce, OutBounce, InOutBounce)

/// Shapes a progress from 0 to 1. The ends are exact; between them the back and elastic eases overshoot.
float Eased(Ease ease, float progress);

/// A running tween: either a leaf that calls `Apply`, or a sequence of steps. Owned by the module or by its sequence.
struct TweenState {
  struct Step {
    double Start;
    std::shared_ptr<TweenState> Tween;
  };

  bool IsAlive() const { return !Killed && Target; }
  /// Seconds of all passes, without the delay.
  double Length() const;
  /// Plays on, and dies at the end.
  void Advance(double seconds);
  void Complete();
  /// Kills this tween or those of its steps that have the target.
  void KillIfOn(const core::Trackable& target);

  core::Handle<const core::Trackable> Target;
  /// Runs once, before the first `Apply`.
  std::function<void()> Begin;
  /// Takes the eased progress.
  std::function<void(float)> Apply;
  std::function<void()> Done;
  /// Ordered by start.
  std::vector<Step> Steps;
  /// Where the step added last was placed, before its own delay.
  double LastPlacement = 0;

  Ease Shape = Ease::Linear;
  double Delay = 0;
  /// Seconds of one pass.
  double Duration = 0;
  int Passes = 1;
  bool Killed = false;
  bool InSequence = false;

 private:
  /// Shows the tween some seconds after its delay.
  void Seek(double time);
  float ProgressAt(double time) const;
  void SeekSteps(float progress);

  double elapsed_ = 0;
  std::optional<double> shown_time_;
  float steps_progress_ = 0;
};

struct TweenState;

/// A weak handle to a change over time. The tween plays by itself in scaled time and is gone once it has finished, been
/// killed or lost its target; from then on every operation does nothing.
class Tween {
 public:
  static constexpr int kForever = -1;

  Tween() = default;
  explicit Tween(std::weak_ptr<TweenState> state) : state_(std::move(state)) {}

  /// `OutQuad` unless set; `Linear` for shakes and sequences. A sequence's ease shapes the time of the whole.
  Tween WithEase(Ease ease) const;
  /// The start value is read when the delay is over.
  Tween WithDelay(float seconds) const;
  /// Runs that many passes, every second one backwards: 2 is out and back.
  Tween Yoyo(int passes = kForever) const;
  Tween WhenDone(std::function<void()> callback) const;

  /// Stops where it is: nothing more is applied and no callback runs.
  void Kill() const;
  /// Applies every end value, runs the callbacks that are still due, and kills the tween.
  void Complete() const;

  bool IsAlive() const;

 protected:
  /// Null when the tween is gone.
  std::shared_ptr<TweenState> Lock() const;

 private:
  friend class Sequence;

  std::weak_ptr<TweenState> state_;
};

/// A tween made of others. Set a tween up fully before adding it; the sequence drives it from then on.
class Sequence : public Tween {
 public:
  using Tween::Tween;

  /// Starts a tween when everything added so far has ended.
  Sequence Then(const Tween& tween) const;
  /// Starts a tween together with the one added last.
  Sequence With(const Tween& tween) const;
  /// Starts a tween some seconds after the sequence's start.
  Sequence At(float seconds, const Tween& tween) const;
  Sequence ThenWait(float seconds) const;
  Sequence ThenCall(std::function<void()> callback) const;
};

}  // namespace tandemere::engine
