#include "platform/engine/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Errors.h"
#include "platform/engine/tween/TweenState.h"

namespace tandemere::engine {
namespace {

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
    state->LastPlacement = state->Duration;
    state->Duration += std::max(0.0f, seconds);
  }
  return *this;
}

Sequence Sequence::ThenCall(std::function<void()> callback) const {
  if (const auto state = Lock()) {
    const auto step = std::make_shared<TweenState>();
    step->Target = state->Target;
    step->Done = std::move(callback);
    AddStep(*state, state->Duration, step);
  }
  return *this;
}

}  // namespace tandemere::engine
