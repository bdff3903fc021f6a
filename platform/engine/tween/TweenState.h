#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/engine/tween/Ease.h"

namespace tandemere::engine {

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

}  // namespace tandemere::engine
