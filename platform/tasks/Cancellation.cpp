#include "platform/tasks/Cancellation.h"

#include "platform/core/Log.h"
#include "platform/core/Signal.h"
#include "platform/tasks/Waits.h"

namespace tandemere::tasks {

struct CancellationToken::State : std::enable_shared_from_this<State> {
  void Cancel() {
    if (std::exchange(Cancelled, true)) return;
    const auto keep_alive = shared_from_this();
    Callbacks.Raise();
  }

  Task<> CancelAfter(double seconds, core::ClockKind clock) {
    co_await Delay(seconds).In(clock);
    Cancel();
  }

  bool Cancelled = false;
  core::Signal<> Callbacks;
  core::Subscriptions Links;
  Task<> Deadline;
};

bool CancellationToken::IsCancelled() const { return state_ && state_->Cancelled; }

core::Subscription CancellationToken::Register(std::function<void()> callback) const {
  if (!state_) return {};
  if (!state_->Cancelled)
    return state_->Callbacks.Subscribe([callback = std::move(callback)] { core::Guarded(callback); });
  core::Guarded(callback);
  return {};
}

CancellationSource::CancellationSource() : token_(std::make_shared<CancellationToken::State>()) {}

CancellationSource CancellationSource::Linked(std::initializer_list<CancellationToken> tokens) {
  CancellationSource source;
  CancellationToken::State* state = source.token_.state_.get();
  for (const CancellationToken& token : tokens) {
    state->Links += token.Register([state] { state->Cancel(); });
    // The link keeps the token, so that a chain of linked sources holds even when only its end is kept.
    state->Links += core::Subscription([token] {});
  }
  return source;
}

void CancellationSource::Cancel() { token_.state_->Cancel(); }

void CancellationSource::CancelAfter(double seconds, core::ClockKind clock) {
  token_.state_->Deadline = token_.state_->CancelAfter(seconds, clock);
}

}  // namespace tandemere::tasks
