/*
 * Ends a shared outcome once and wakes what waits on it. An awaiting task listens to both the
 * outcome and its token, and the first to fire resumes it.
 */
#include "platform/tasks/Completion.h"

#include "platform/core/Errors.h"
#include "platform/core/Log.h"

namespace tandemere::tasks {

void CompletionState::Awaiter::Suspend(Promise& waiter) {
  const auto wake = [this, &waiter] {
    // Dropped before resuming, because the task may run on and destroy this awaiter.
    wake_ups_.Reset();
    Promise::Resume(waiter);
  };
  wake_ups_ += state_.Finished.Subscribe(wake);
  wake_ups_ += token_.Register(wake);
}

void CompletionState::Awaiter::Result() const {
  // Still open here means that the token ended the wait.
  if (!state_.Done) throw core::CancelledError();
  if (state_.Error) std::rethrow_exception(state_.Error);
}

bool CompletionState::Finish(std::exception_ptr error) {
  if (std::exchange(Done, true)) return false;
  Error = std::move(error);
  Finished.Raise();
  return true;
}

bool CompletionState::Cancel() { return Finish(std::make_exception_ptr(core::CancelledError())); }

core::Subscription CompletionState::OnDone(std::function<void()> callback) {
  if (!Done) return Finished.Subscribe([callback = std::move(callback)] { core::Guarded(callback); });
  core::Guarded(callback);
  return {};
}

}  // namespace tandemere::tasks
