/*
 * Drives coroutine tasks through starting, waiting, finishing and stopping, and builds
 * cancellation tokens and shared completions on top of them. A frame is held by a Task object or a
 * TaskScope until it is stopped, and is linked to the task that awaits it. A wait continues a
 * frame through Promise::Resume; when that frame finishes, its waiter is handed back to the same
 * loop instead of being resumed from inside it.
 */
#include "platform/tasks/Task.h"

#include <algorithm>

#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/core/Signal.h"
#include "platform/tasks/Waits.h"

// A frame is never destroyed while it is executing: it is marked as stopped instead, and frees itself at its next wait
// or at its end.
namespace tandemere::tasks {
namespace {

/// The awaiting task that a task has just let go on by finishing; Resume picks it up.
thread_local Promise* released = nullptr;

void LogFailure(const std::exception_ptr& error) {
  if (!error) return;
  try {
    std::rethrow_exception(error);
  } catch (const core::CancelledError&) {
    // Cancellation is how a detached task is meant to be ended.
  } catch (...) {
    core::Log::Exception(error);
  }
}

}  // namespace

// Clears the pointers that others hold to this frame, so that either side of a link can go first.
Promise::~Promise() {
  if (holder_) holder_->promise_ = nullptr;
  if (scope_) std::erase(scope_->tasks_, this);
  if (child_) child_->parent_ = nullptr;
  if (parent_) parent_->child_ = nullptr;
}

// Tasks begin without suspending, so the first stretch must be marked as running here; Resume
// marks the later ones.
std::suspend_never Promise::initial_suspend() noexcept {
  running_ = true;
  return {};
}

void Promise::Resume(Promise& promise) {
  // If A awaits B and B awaits a timer, the timer resumes B, B's Finish puts A in released, and
  // the next turn of the loop resumes A.
  for (Promise* next = &promise; next; next = std::exchange(released, nullptr)) {
    next->running_ = true;
    next->frame_.resume();
  }
}

void Promise::Suspended() noexcept {
  running_ = false;
  // Frees a task that was stopped while it ran. Nothing may touch this object afterwards.
  if (stopped_) frame_.destroy();
}

// Answers whether the frame should free itself.
bool Promise::Finish() noexcept {
  done_ = true;
  // No Task object is left to take the result, so a failure can only be logged. Answering true
  // skips the final suspension, and the frame then frees itself.
  if (!holder_) {
    LogFailure(error_);
    return true;
  }
  running_ = false;
  // The waiter is resumed only once this frame is suspended, because taking the result frees it.
  if (Promise* waiter = std::exchange(parent_, nullptr)) {
    waiter->child_ = nullptr;
    released = waiter;
  }
  return false;
}

void Promise::RethrowFailure() const {
  if (error_) std::rethrow_exception(error_);
}

// The holder or scope forgets the task first, even when it is running and its frame can't be freed
// yet.
void Promise::Stop() {
  if (holder_) std::exchange(holder_, nullptr)->promise_ = nullptr;
  if (scope_) std::erase(std::exchange(scope_, nullptr)->tasks_, this);
  stopped_ = true;
  // Destroying a waiting frame stops the task that it awaits in turn, through that task's holder.
  if (!running_) frame_.destroy();
}

TaskBase::TaskBase(Promise& promise) : promise_(&promise) { promise.holder_ = this; }

TaskBase::TaskBase(TaskBase&& other) noexcept { *this = std::move(other); }

TaskBase& TaskBase::operator=(TaskBase&& other) noexcept {
  if (this != &other) {
    // The task held until now is stopped, not left to run. CancelAfter relies on this to replace a
    // deadline.
    Stop();
    promise_ = std::exchange(other.promise_, nullptr);
    if (promise_) promise_->holder_ = this;
  }
  return *this;
}

TaskBase::~TaskBase() { Stop(); }

void TaskBase::Stop() {
  if (promise_) promise_->Stop();
}

void TaskBase::Suspend(Promise& waiter) {
  if (promise_->parent_) throw core::InvalidOperationError("A task can have only one awaiter; share a Completion.");
  promise_->parent_ = &waiter;
  waiter.child_ = promise_;
}

Promise& TaskBase::Finished() const {
  if (!promise_) throw core::CancelledError();
  if (!promise_->done_) throw core::InvalidOperationError("The task has not finished.");
  return *promise_;
}

TaskId TaskScope::Start(TaskBase&& task) {
  Promise* promise = task.promise_;
  if (!promise) return {};
  // A task that ended before its first wait is never listed: its failure is logged, its frame is
  // freed, and the caller gets the empty id.
  if (promise->done_) {
    LogFailure(promise->error_);
    task.Stop();
    return {};
  }
  task.promise_ = nullptr;
  // With no holder, Finish will log a failure and free the frame instead of keeping a result.
  promise->holder_ = nullptr;
  promise->scope_ = this;
  // Counted up before use, so the first id is 1 and 0 still names no task.
  promise->id_ = ++last_id_;
  tasks_.push_back(promise);
  return {promise->id_};
}

void TaskScope::Stop(TaskId id) {
  const auto task = std::ranges::find(tasks_, id.Value, &Promise::id_);
  if (task != tasks_.end()) (*task)->Stop();
}

// Goes from the newest task back. Stop takes each one out of tasks_ itself, which is what ends the
// loop.
void TaskScope::StopAll() {
  while (!tasks_.empty()) tasks_.back()->Stop();
}

bool TaskScope::IsRunning(TaskId id) const {
  return std::ranges::find(tasks_, id.Value, &Promise::id_) != tasks_.end();
}

}  // namespace tandemere::tasks

namespace tandemere::tasks {

struct CancellationToken::State : std::enable_shared_from_this<State> {
  void Cancel() {
    // The flag is set before the callbacks run, so one that cancels again returns here at once.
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
  // Owned by the state that it cancels, so the timer is stopped when the last token and source are
  // gone.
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
  // After CancelAfter(5) and then CancelAfter(2), the first timer is stopped by this assignment
  // and only the 2-second one remains.
  token_.state_->Deadline = token_.state_->CancelAfter(seconds, clock);
}

void CompletionState::Awaiter::Suspend(Promise& waiter) {
  const auto wake = [this, &waiter] {
    wake_ups_.Reset();
    Promise::Resume(waiter);
  };
  wake_ups_ += state_.Finished.Subscribe(wake);
  wake_ups_ += token_.Register(wake);
}

void CompletionState::Awaiter::Result() const {
  if (!state_.Done) throw core::CancelledError();
  if (state_.Error) std::rethrow_exception(state_.Error);
}

bool CompletionState::Finish(std::exception_ptr error) {
  // The first outcome stands: Cancel after a successful finish answers false and leaves Error
  // null.
  if (std::exchange(Done, true)) return false;
  // Stored before the signal, because awaiting tasks read it while Raise is still running.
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
