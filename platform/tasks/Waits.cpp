/*
 * Keeps a list of pending waits for each phase and polls them until their frame, time or condition
 * is reached. A `Wait` turns its lengths into deadlines when it suspends and puts its own address
 * in a list. It leaves that list before its task resumes, or when it is destroyed.
 */
#include "platform/tasks/Waits.h"

#include "platform/core/Errors.h"

namespace tandemere::tasks {

namespace {

thread_local Scheduler* current = nullptr;

}  // namespace

Scheduler::Scheduler(const core::Clocks& clocks) : clocks_(clocks) {
  if (current) throw core::InvalidOperationError("This thread already has a scheduler.");
  current = this;
}

// Waits owned by other scopes can outlive the scheduler. Clearing `list_` keeps their destructors
// from writing into a freed list.
Scheduler::~Scheduler() {
  StopDetached();
  for (const auto& phase : waits_) {
    for (Wait* wait : phase) {
      if (wait) wait->list_ = nullptr;
    }
  }
  current = nullptr;
}

Scheduler& Scheduler::Current() { return core::Require(current, "task scheduler"); }

void Scheduler::Run(Phase phase) {
  std::vector<Wait*>& waits = waits_[static_cast<size_t>(phase)];
  // Resumed tasks may append waits, so the count is fixed beforehand and access is by index, which
  // survives reallocation.
  for (size_t i = 0, count = waits.size(); i < count; ++i) {
    if (waits[i]) waits[i]->Poll(clocks_);
  }
  std::erase(waits, nullptr);
  // `Leave` clears the slot at `index_`, so a stale index would drop another wait. If A ends in
  // [A, B, C], B and C move to 0 and 1.
  for (size_t i = 0; i < waits.size(); ++i) waits[i]->index_ = i;
}

void Detach(TaskBase&& task) { Scheduler::Current().detached_.Start(std::move(task)); }

namespace {

/// Frame times are sums of floats; without this, 60 frames of 1/60 s could fall short of a second.
constexpr double kTimeTolerance = 1e-6;

}  // namespace

Wait::~Wait() {
  Leave();
  if (destroyed_) *destroyed_ = true;
}

// Refining moves the wait, so it must happen before `Suspend` stores its address.
Wait Wait::At(Phase phase) && {
  phase_ = phase;
  return std::move(*this);
}

Wait Wait::In(core::ClockKind clock) && {
  clock_ = clock;
  return std::move(*this);
}

Wait Wait::AtMost(double seconds) && {
  timeout_ = seconds;
  return std::move(*this);
}

Wait Wait::OrCancelled() && {
  throw_on_cancel_ = false;
  return std::move(*this);
}

bool Wait::Ready() {
  if (token_.IsCancelled()) outcome_ = Outcome::Cancelled;
  return outcome_ == Outcome::Cancelled;
}

void Wait::Suspend(Promise& waiter) {
  Scheduler& scheduler = Scheduler::Current();
  const double now = scheduler.Time().Now(clock_) - kTimeTolerance;
  frames_ += scheduler.Time().FrameCount();
  // A two-second delay begun at 10 is over at 11.999999; an infinite time-out stays infinite.
  delay_ += now;
  timeout_ += now;
  waiter_ = &waiter;
  list_ = &scheduler.waits_[static_cast<size_t>(phase_)];
  index_ = list_->size();
  list_->push_back(this);
  // Registered last because `End` needs `waiter_` and the list entry.
  cancellation_ = token_.Register([this] { End(Outcome::Cancelled); });
}

bool Wait::Result() const {
  if (error_) std::rethrow_exception(error_);
  if (outcome_ == Outcome::Cancelled && throw_on_cancel_) throw core::CancelledError();
  return outcome_ == Outcome::Completed;
}

void Wait::Poll(const core::Clocks& clocks) {
  const double now = clocks.Now(clock_);
  bool over = clocks.FrameCount() >= frames_ && !(now < delay_);
  if (over && condition_) {
    // The condition is held here while it runs, in case it destroys this wait.
    std::function<bool()> condition = std::move(condition_);
    std::exception_ptr error;
    bool destroyed = false;
    destroyed_ = &destroyed;
    try {
      // If this throws, `over` is still true, so the wait ends now and `Result` rethrows in the
      // awaiting task.
      over = condition();
    } catch (...) {
      error = std::current_exception();
    }
    if (destroyed) return;
    destroyed_ = nullptr;
    condition_ = std::move(condition);
    error_ = error;
    // The condition may have cancelled its own token; ending again would resume the task twice.
    if (!list_) return;
  }
  if (over) {
    End(Outcome::Completed);
  } else if (now >= timeout_) {
    End(Outcome::TimedOut);
  }
}

void Wait::End(Outcome outcome) {
  outcome_ = outcome;
  Leave();
  // The resumed task may destroy this wait, so nothing may touch it afterwards.
  Promise::Resume(*waiter_);
}

void Wait::Leave() {
  cancellation_.Reset();
  // The slot is cleared, not erased, so that indices hold during `Run`. The exchange makes a
  // second call harmless.
  if (list_) (*std::exchange(list_, nullptr))[index_] = nullptr;
}

Wait Yield(Phase phase, CancellationToken token) { return Wait(std::move(token)).At(phase); }

Wait DelayFrames(int frames, CancellationToken token) {
  Wait wait(std::move(token));
  wait.frames_ = frames;
  return wait;
}

Wait Delay(double seconds, CancellationToken token) {
  // Building on `NextFrame` makes even a zero delay last until the next frame.
  Wait wait = NextFrame(std::move(token));
  wait.delay_ = seconds;
  return wait;
}

Wait WaitUntil(std::function<bool()> condition, CancellationToken token) {
  Wait wait(std::move(token));
  wait.condition_ = std::move(condition);
  return wait;
}

Wait WaitWhile(std::function<bool()> condition, CancellationToken token) {
  return WaitUntil([condition = std::move(condition)] { return !condition(); }, std::move(token));
}

Task<bool> OrCancelled(Task<> task) {
  try {
    co_await task;
    co_return true;
  } catch (const core::CancelledError&) {
    co_return false;
  }
}

}  // namespace tandemere::tasks
