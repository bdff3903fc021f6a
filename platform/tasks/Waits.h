#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "platform/core/Clocks.h"
#include "platform/core/Errors.h"
#include "platform/tasks/Task.h"

namespace tandemere::tasks {

class Wait;

/// The points of a frame at which waits resume, in order.
enum class Phase : uint8_t { Update, PreLate, Late, PostLate };

/// Resumes the main thread's waits. The engine owns one and runs its phases; a thread has at most one at a time.
class Scheduler {
 public:
  explicit Scheduler(const core::Clocks& clocks);
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  /// Throws when the thread has none.
  static Scheduler& Current();

  /// Tests the phase's waits in the order they began. One that begins during the run waits for the next run.
  void Run(Phase phase);
  /// Ends the detached tasks where they wait.
  void StopDetached() { detached_.StopAll(); }
  const core::Clocks& Time() const { return clocks_; }

 private:
  friend class Wait;
  friend void Detach(TaskBase&& task);

  const core::Clocks& clocks_;
  /// A wait that ends leaves a null behind until its phase next runs.
  std::array<std::vector<Wait*>, 4> waits_;
  TaskScope detached_;
};

/// Lets a task run until it ends or the scheduler goes, logging what it throws. It has no owner to stop it, so it must
/// not touch an object that can be destroyed first: prefer a TaskScope or a component's Start.
void Detach(TaskBase&& task);

/// Something that a task awaits, tested once a frame. Made by the functions below and refined in place:
///
///     co_await Delay(2, token).In(ClockKind::Real);
///     const bool ready = co_await WaitUntil([this] { return ready_; }).AtMost(15);
///     const bool go_on = co_await NextFrame(token).At(Phase::PostLate).OrCancelled();
///
/// The result is true when the wait ran its course, and false after a time-out. A cancelled token ends the wait at once
/// with CancelledError, or with false after OrCancelled.
class [[nodiscard]] Wait {
 public:
  Wait(Wait&&) = default;
  ~Wait();

  /// The phase in which the task goes on; Update by default.
  Wait At(Phase phase) &&;
  /// The clock of the delay or time-out; scaled time by default.
  Wait In(core::ClockKind clock) &&;
  /// Gives up after that many seconds.
  Wait AtMost(double seconds) &&;
  Wait OrCancelled() &&;

  bool Ready();
  void Suspend(Promise& waiter);
  bool Result() const;

 private:
  friend class Scheduler;
  friend Wait Yield(Phase, CancellationToken);
  friend Wait DelayFrames(int, CancellationToken);
  friend Wait Delay(double, CancellationToken);
  friend Wait WaitUntil(std::function<bool()>, CancellationToken);
  enum class Outcome : uint8_t { Completed, TimedOut, Cancelled };

  explicit Wait(CancellationToken token) : token_(std::move(token)) {}
  void Poll(const core::Clocks& clocks);
  void End(Outcome outcome);
  void Leave();

  CancellationToken token_;
  std::function<bool()> condition_;
  // Lengths until the wait begins, and then the moments at which they are over.
  int64_t frames_ = 0;
  double delay_ = 0;
  double timeout_ = std::numeric_limits<double>::infinity();
  Phase phase_ = Phase::Update;
  core::ClockKind clock_ = core::ClockKind::Scaled;
  bool throw_on_cancel_ = true;

  Outcome outcome_ = Outcome::Completed;
  std::exception_ptr error_;
  Promise* waiter_ = nullptr;
  core::Subscription cancellation_;
  std::vector<Wait*>* list_ = nullptr;
  size_t index_ = 0;
  /// Set by the destructor while the condition runs, which may stop the waiting task.
  bool* destroyed_ = nullptr;
};

/// Until the phase next runs, which may be later in this frame.
Wait Yield(Phase phase = Phase::Update, CancellationToken token = {});
Wait DelayFrames(int frames, CancellationToken token = {});
inline Wait NextFrame(CancellationToken token = {}) { return DelayFrames(1, std::move(token)); }
/// At least until the next frame.
Wait Delay(double seconds, CancellationToken token = {});
/// Tests the condition each time the phase runs, and not before; cancellation is tested first and the time-out last.
Wait WaitUntil(std::function<bool()> condition, CancellationToken token = {});
Wait WaitWhile(std::function<bool()> condition, CancellationToken token = {});

/// Cancellation as a result: false, or no value, when the task ended as cancelled.
Task<bool> OrCancelled(Task<> task);
template <class T>
Task<std::optional<T>> OrCancelled(Task<T> task) {
  try {
    co_return co_await task;
  } catch (const core::CancelledError&) {
    co_return std::nullopt;
  }
}

}  // namespace tandemere::tasks
