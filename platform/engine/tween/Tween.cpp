/*
 * Plays changes over time and the sequences built from them. `Advance` moves a top-level state: it
 * takes the delay off the elapsed time and hands the rest to `Seek`, which finds the progress,
 * shapes it with `Eased`, runs the callbacks and seeks the steps in turn. Steps are only sought,
 * not advanced, so reaching their end doesn't kill them and a sequence can run them backwards. The
 * handles lock a weak pointer for each operation and change nothing once the tween is gone.
 */
#include "platform/engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <utility>

#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/engine/math/Math.h"

namespace tandemere::engine {

namespace {

float Sine(float t) { return 1 - std::cos(t * kPi / 2); }
float Quad(float t) { return t * t; }
float Cubic(float t) { return t * t * t; }
float Quart(float t) { return t * t * t * t; }
// Starts at 2^-10, about 0.001, not at 0, so the exact start depends on `Eased` handling the ends
// itself.
float Expo(float t) { return std::exp2(10 * (t - 1)); }

float Back(float t) {
  constexpr float kPull = 1.70158f;  // Overshoots by a tenth.
  return t * t * ((kPull + 1) * t - kPull);
}

float Elastic(float t) {
  constexpr float kPeriod = 0.3f;
  return Expo(t) * std::cos((t - 1) * 2 * kPi / kPeriod);
}

/// Parabolic hops, each half as long and a quarter as high as the next.
float Bounce(float t) {
  // Counts back from the end, so the last hop comes first. The hops touch zero at 1, 2, 2.5 and
  // 2.75, and each is as high as its half width squared: 1, 1/4, 1/16, 1/64.
  const float before_end = (1 - t) * 2.75f;
  const auto hop = [&](float peak, float half_width) {
    return half_width * half_width - (before_end - peak) * (before_end - peak);
  };
  if (before_end < 1) return hop(0, 1);
  if (before_end < 2) return hop(1.5f, 0.5f);
  if (before_end < 2.5f) return hop(2.25f, 0.25f);
  return hop(2.625f, 0.125f);
}

/// The `In` form of each family, in the order of `Ease`; the other two forms are mirrored from it.
constexpr float (*kFamilies[])(float) = {Sine, Quad, Cubic, Quart, Expo, Back, Elastic, Bounce};
enum Form { kIn, kOut, kInOut, kFormCount };
static_assert(std::size(kFamilies) * kFormCount == static_cast<size_t>(Ease::InOutBounce));

}  // namespace

float Eased(Ease ease, float progress) {
  if (progress <= 0) return 0;
  if (progress >= 1) return 1;
  if (ease == Ease::Linear || ease > Ease::InOutBounce) return progress;

  // `InOutQuad` is 6, so index 5 gives family 5 / 3 = 1, `Quad`, and form 5 % 3 = 2, `kInOut`. At
  // progress 0.75 that yields 1 - 0.5² / 2 = 0.875.
  const int index = static_cast<int>(ease) - 1;
  const auto in = kFamilies[index / kFormCount];
  switch (index % kFormCount) {
    case kIn: return in(progress);
    case kOut: return 1 - in(1 - progress);
    default: return progress < 0.5f ? in(2 * progress) / 2 : 1 - in(2 - 2 * progress) / 2;
  }
}

namespace {

constexpr double kEndless = std::numeric_limits<double>::infinity();

}  // namespace

double TweenState::Length() const {
  // Comes before the endless case, so a tween without duration ends at once even if it is set to
  // repeat forever.
  if (Duration == 0) return 0;
  return Passes == Tween::kForever ? kEndless : Duration * Passes;
}

void TweenState::Advance(double seconds) {
  elapsed_ += seconds;
  const double time = elapsed_ - Delay;
  Seek(time);
  // Must follow `Seek`, which ignores a killed tween: the last `Apply` and `Done` would be lost.
  if (time >= Length()) Killed = true;
}

void TweenState::Complete() {
  if (Passes == Tween::kForever) Passes = 1;
  Seek(Length());
  Killed = true;
}

void TweenState::KillIfOn(const core::Trackable& target) {
  if (Target == &target) Killed = true;
  for (const Step& step : Steps) step.Tween->KillIfOn(target);
}

void TweenState::Seek(double time) {
  // Before its first showing a tween ignores negative times, so nothing is touched during the
  // delay. After that they clamp to 0, which puts a step back to its start when its sequence runs
  // backwards past it.
  if (!IsAlive() || (time < 0 && !shown_time_)) return;
  time = std::clamp(time, 0.0, Length());
  if (shown_time_ == time) return;
  const bool first = !std::exchange(shown_time_, time);

  const float progress = Eased(Shape, ProgressAt(time));
  const bool applied = core::Guarded([&] {
    if (first && Begin) Begin();
    if (Apply) Apply(progress);
  });
  if (!applied) Killed = true;
  SeekSteps(progress);

  // `Done` is taken out before it runs, so it runs at most once even if a sequence going back and
  // forth reaches this end again.
  if (time == Length() && IsAlive() && Done) core::Guarded(std::exchange(Done, nullptr));
}

float TweenState::ProgressAt(double time) const {
  // The end uses the whole pass count, which avoids rounding and a division by a zero `Duration`.
  // The rest folds passes into a back-and-forth: 1.25 passes give 1 - |1 - 1.25| = 0.75, and 2
  // give 0.
  const double passes = time == Length() ? std::abs(Passes) : time / Duration;
  return static_cast<float>(1 - std::abs(1 - std::fmod(passes, 2)));
}

void TweenState::SeekSteps(float progress) {
  // At the end every step is sent to its own end, which rounding might otherwise leave it just short of.
  const double time = progress >= 1 ? kEndless : progress * Duration;
  // Steps that share a property must be undone in the reverse of the order they were done in.
  const bool backwards = progress < std::exchange(steps_progress_, progress);
  for (size_t i = 0; i < Steps.size() && IsAlive(); ++i) {
    // Copied because a callback may add steps, which can move the vector's contents while this one
    // is still in use.
    const Step step = Steps[backwards ? Steps.size() - 1 - i : i];
    step.Tween->Seek(time - step.Start);
  }
}

namespace {

// Both checks come before any change, so a throw leaves the two tweens as they were. The delay is
// folded into the start here: a 1 s tween delayed by 0.5 and placed at 2 starts at 2.5 and ends at
// 3.5, while `LastPlacement` stays 2. Steps with equal starts keep the order they were added in.
void AddStep(TweenState& sequence, double placement, std::shared_ptr<TweenState> tween) {
  if (tween->InSequence || tween.get() == &sequence) throw core::ArgumentError("The tween is already in a sequence.");
  if (tween->Passes == Tween::kForever) throw core::ArgumentError("A sequence can't hold an endless tween.");
  tween->InSequence = true;
  const double start = placement + tween->Delay;
  sequence.LastPlacement = placement;
  sequence.Duration = std::max(sequence.Duration, start + tween->Length());
  const auto later = std::ranges::upper_bound(sequence.Steps, start, {}, &TweenState::Step::Start);
  sequence.Steps.insert(later, {start, std::move(tween)});
}

}  // namespace

std::shared_ptr<TweenState> Tween::Lock() const {
  std::shared_ptr<TweenState> state = state_.lock();
  return state && state->IsAlive() ? state : nullptr;
}

Tween Tween::WithEase(Ease ease) const {
  if (const auto state = Lock()) state->Shape = ease;
  return *this;
}

Tween Tween::WithDelay(float seconds) const {
  if (const auto state = Lock()) state->Delay = std::max(0.0f, seconds);
  return *this;
}

Tween Tween::Yoyo(int passes) const {
  if (passes < 1 && passes != kForever) throw core::ArgumentError("A tween needs at least one pass.");
  if (const auto state = Lock()) state->Passes = passes;
  return *this;
}

Tween Tween::WhenDone(std::function<void()> callback) const {
  if (const auto state = Lock()) state->Done = std::move(callback);
  return *this;
}

void Tween::Kill() const {
  if (const auto state = Lock()) state->Killed = true;
}

void Tween::Complete() const {
  if (const auto state = Lock()) state->Complete();
}

bool Tween::IsAlive() const { return Lock() != nullptr; }

Sequence Sequence::Then(const Tween& tween) const {
  if (const auto state = Lock(), step = tween.Lock(); state && step) AddStep(*state, state->Duration, step);
  return *this;
}

Sequence Sequence::With(const Tween& tween) const {
  if (const auto state = Lock(), step = tween.Lock(); state && step) AddStep(*state, state->LastPlacement, step);
  return *this;
}

Sequence Sequence::At(float seconds, const Tween& tween) const {
  if (const auto state = Lock(), step = tween.Lock(); state && step) AddStep(*state, std::max(0.0f, seconds), step);
  return *this;
}

Sequence Sequence::ThenWait(float seconds) const {
  if (const auto state = Lock()) {
    // The wait counts as the last placement, so a following `With` starts together with the wait,
    // not after it.
    state->LastPlacement = state->Duration;
    state->Duration += std::max(0.0f, seconds);
  }
  return *this;
}

Sequence Sequence::ThenCall(std::function<void()> callback) const {
  if (const auto state = Lock()) {
    // With no duration its start is also its end, so the first `Seek` at or after its start runs
    // `Done`. It needs the sequence's target, since a state without one isn't alive.
    const auto step = std::make_shared<TweenState>();
    step->Target = state->Target;
    step->Done = std::move(callback);
    AddStep(*state, state->Duration, step);
  }
  return *this;
}

}  // namespace tandemere::engine
