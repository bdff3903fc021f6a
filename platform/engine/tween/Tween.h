#pragma once

#include <functional>
#include <memory>

#include "platform/engine/tween/Ease.h"

namespace tandemere::engine {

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
