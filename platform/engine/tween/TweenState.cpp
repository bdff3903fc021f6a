#include "platform/engine/tween/TweenState.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/core/Log.h"
#include "platform/engine/tween/Tween.h"

namespace tandemere::engine {
namespace {

constexpr double kEndless = std::numeric_limits<double>::infinity();

}  // namespace

double TweenState::Length() const {
  if (Duration == 0) return 0;
  return Passes == Tween::kForever ? kEndless : Duration * Passes;
}

void TweenState::Advance(double seconds) {
  elapsed_ += seconds;
  const double time = elapsed_ - Delay;
  Seek(time);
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

  if (time == Length() && IsAlive() && Done) core::Guarded(std::exchange(Done, nullptr));
}

float TweenState::ProgressAt(double time) const {
  const double passes = time == Length() ? std::abs(Passes) : time / Duration;
  return static_cast<float>(1 - std::abs(1 - std::fmod(passes, 2)));
}

void TweenState::SeekSteps(float progress) {
  // At the end every step is sent to its own end, which rounding might otherwise leave it just short of.
  const double time = progress >= 1 ? kEndless : progress * Duration;
  // Steps that share a property must be undone in the reverse of the order they were done in.
  const bool backwards = progress < std::exchange(steps_progress_, progress);
  for (size_t i = 0; i < Steps.size() && IsAlive(); ++i) {
    const Step step = Steps[backwards ? Steps.size() - 1 - i : i];
    step.Tween->Seek(time - step.Start);
  }
}

}  // namespace tandemere::engine
