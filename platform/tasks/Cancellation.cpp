/*
 * Implements cancellation as a state shared by a source and its tokens: a flag, a signal raised
 * when the flag is first set, and an optional timed task that sets it later. Registering on a live
 * token subscribes to the signal, and on a cancelled one runs the callback at once.
 */
#include "platform/tasks/Cancellation.h"

#include "platform/core/Log.h"
#include "platform/core/Signal.h"
#include "platform/tasks/Waits.h"

namespace tandemere::tasks {

struct CancellationToken::State : std::enable_shared_from_this<State> {
  void Cancel() {
    if (std::exchange(Cancelled, true)) return;
    // A callback may drop the last token, so this reference keeps the signal alive until Raise
    // returns.
    const auto keep_alive = shared_from_this();
    Callbacks.Raise();
  }

  Task<> CancelAfter(double seconds, core::ClockKind clock) {
    co_await Delay(seconds).In(clock);
    Cancel();
  }

  bool Cancelled = false;
  core::Signal<> Callbacks;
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

void CancellationSource::Cancel() { token_.state_->Cancel(); }

void CancellationSource::CancelAfter(double seconds, core::ClockKind clock) {
  token_.state_->Deadline = token_.state_->CancelAfter(seconds, clock);
}

}  // namespace tandemere::tasks
