#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/Clocks.h"
#include "platform/core/Signal.h"

namespace tandemere::tasks {

class TaskScope;

/// What every task's coroutine frame holds, whatever its result.
class Promise {
 public:
  Promise() = default;
  Promise(const Promise&) = delete;
  Promise& operator=(const Promise&) = delete;
  ~Promise();

  /// Continues a suspended task, and then each awaiting task that this lets go on. Waits call this.
  static void Resume(Promise& promise);

  // The language fixes the names of the members below.
  std::suspend_never initial_suspend() noexcept;
  auto final_suspend() noexcept {
    struct Finish : std::suspend_always {
      bool await_ready() const noexcept { return Self.Finish(); }
      Promise& Self;
    };
    return Finish{{}, *this};
  }
  void unhandled_exception() noexcept { error_ = std::current_exception(); }

  /// Every wait passes through here, so that a task always knows whether it is running.
  template <class Awaitable>
  auto await_transform(Awaitable&& awaitable) {
    return Tracked<std::remove_reference_t<Awaitable>>{awaitable, *this};
  }

 protected:
  void RethrowFailure() const;

  std::coroutine_handle<> frame_;

 private:
  friend class TaskBase;
  friend class TaskScope;

  template <class Awaitable>
  struct Tracked {
    Awaitable& Inner;
    Promise& Self;

    bool await_ready() { return !Self.stopped_ && Inner.Ready(); }
    void await_suspend(std::coroutine_handle<>) {
      if (!Self.stopped_) Inner.Suspend(Self);
      Self.Suspended();  // May free the frame, and this object with it.
    }
    decltype(auto) await_resume() { return Inner.Result(); }
  };

  void Suspended() noexcept;
  bool Finish() noexcept;
  void Stop();

  std::exception_ptr error_;
  /// The task that awaits this one, and the one that this one awaits.
  Promise* parent_ = nullptr;
  Promise* child_ = nullptr;
  /// The Task object that refers to this frame, or the scope that has taken it over.
  class TaskBase* holder_ = nullptr;
  TaskScope* scope_ = nullptr;
  int id_ = 0;
  bool running_ = false;
  bool done_ = false;
  bool stopped_ = false;
};

/// The part of Task that doesn't depend on its result.
class TaskBase {
 public:
  TaskBase(TaskBase&& other) noexcept;
  TaskBase& operator=(TaskBase&& other) noexcept;
  ~TaskBase();

  bool IsDone() const { return promise_ && promise_->done_; }
  /// Whether it has started and has neither finished nor been stopped.
  bool IsRunning() const { return promise_ && !promise_->done_; }
  /// Ends the task where it waits, running only its destructors. Stopped from inside, it runs on to its next wait.
  void Stop();

  bool Ready() const { return !IsRunning(); }
  void Suspend(Promise& waiter);

 protected:
  TaskBase() = default;
  explicit TaskBase(Promise& promise);
  /// The finished task's promise; throws CancelledError if the task was stopped.
  Promise& Finished() const;

 private:
  friend class Promise;
  friend class TaskScope;

  Promise* promise_ = nullptr;
};

template <class T>
class Task;

template <class T>
class PromiseOf : public Promise {
 public:
  Task<T> get_return_object();
  void return_value(T value) { value_.emplace(std::move(value)); }
  T Take() {
    RethrowFailure();
    return std::move(*value_);
  }

 private:
  std::optional<T> value_;
};

template <>
class PromiseOf<void> : public Promise {
 public:
  Task<void> get_return_object();
  void return_void() {}
  void Take() const { RethrowFailure(); }
};

/// A coroutine on the main thread. It runs at once up to its first wait, and lives as long as this object: await it,
/// keep it, or hand it to a TaskScope (a component's Start, say).
///
/// Arguments outlive the caller only if they are taken by value, and a lambda's captures don't live in the frame, so
/// write tasks as functions or methods.
///
/// g++ 12 miscompiles a wait inside a condition or a `?:`, and destroys some temporaries of an awaiting expression
/// twice. So await in a statement of its own, and name these beforehand: brace-initialised aggregates, and lambdas that
/// capture strings, handles or other owners by value.
template <class T = void>
class [[nodiscard]] Task : public TaskBase {
 public:
  using promise_type = PromiseOf<T>;

  Task() = default;
  explicit Task(promise_type& promise) : TaskBase(promise) {}

  /// The finished task's result, which can be taken once; rethrows what it threw.
  T Result() { return static_cast<promise_type&>(Finished()).Take(); }
};

template <class T>
Task<T> PromiseOf<T>::get_return_object() {
  frame_ = std::coroutine_handle<PromiseOf>::from_promise(*this);
  return Task<T>(*this);
}

inline Task<void> PromiseOf<void>::get_return_object() {
  frame_ = std::coroutine_handle<PromiseOf>::from_promise(*this);
  return Task<void>(*this);
}

/// Names one task of a scope. The default value names none.
struct TaskId {
  int Value = 0;

  explicit operator bool() const { return Value != 0; }
  bool operator==(const TaskId&) const = default;
};

/// Owns tasks that nobody awaits. Their exceptions are logged (cancellation is not), and those still waiting when the
/// scope goes are stopped. Declare it as the last member, so that it goes first.
class TaskScope {
 public:
  TaskScope() = default;
  TaskScope(const TaskScope&) = delete;
  TaskScope& operator=(const TaskScope&) = delete;
  ~TaskScope() { StopAll(); }

  TaskId Start(TaskBase&& task);
  /// Does nothing for a task that has ended. Also works from inside the task, which then runs on to its next wait.
  void Stop(TaskId id);
  void StopAll();
  bool IsRunning(TaskId id) const;
  bool Empty() const { return tasks_.empty(); }

 private:
  friend class Promise;

  std::vector<Promise*> tasks_;
  int last_id_ = 0;
};

/// Tells whether an operation should stop. The default token is never cancelled. For the main thread.
class CancellationToken {
 public:
  CancellationToken() = default;

  bool IsCancelled() const;
  /// Calls back inside the cancellation, or at once when it has already happened.
  core::Subscription Register(std::function<void()> callback) const;

 private:
  friend class CancellationSource;
  struct State;
  explicit CancellationToken(std::shared_ptr<State> state) : state_(std::move(state)) {}

  std::shared_ptr<State> state_;
};

/// Cancels the tokens that it hands out. Destroying or replacing a source does not cancel it.
class CancellationSource {
 public:
  CancellationSource();

  CancellationToken Token() const { return token_; }
  bool IsCancelled() const { return token_.IsCancelled(); }

  /// Waits on the token end, and their tasks go on, inside this call.
  void Cancel();
  /// Cancels in the first update after that much time, replacing an earlier deadline.
  void CancelAfter(double seconds, core::ClockKind clock = core::ClockKind::Scaled);

 private:
  CancellationToken token_;
};

/// The part of a Completion's shared state that doesn't depend on its result.
struct CompletionState {
  /// Awaits the state's end or the token's cancellation, whichever comes first.
  class Awaiter {
   public:
    Awaiter(CompletionState& state, CancellationToken token) : state_(state), token_(std::move(token)) {}
    bool Ready() const { return state_.Done || token_.IsCancelled(); }
    void Suspend(Promise& waiter);
    void Result() const;

   private:
    CompletionState& state_;
    CancellationToken token_;
    core::Subscriptions wake_ups_;
  };

  bool Finish(std::exception_ptr error);
  bool Cancel();
  core::Subscription OnDone(std::function<void()> callback);

  bool Done = false;
  std::exception_ptr Error;
  core::Signal<> Finished;
};

/// The outcome of an operation that is finished from outside, by a callback say. Copies share one outcome, and any
/// number of tasks may await it; they go on inside the call that finishes it. Only the first such call counts and
/// answers true.
template <class T = void>
class Completion {
  using Value = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

 public:
  bool IsDone() const { return state_->Done; }
  /// Whether it is done and neither failed nor was cancelled.
  bool Succeeded() const { return state_->Done && !state_->Error; }

  bool Complete(Value value = {}) const {
    if (IsDone()) return false;
    state_->Result = std::move(value);
    return std::shared_ptr(state_)->Finish(nullptr);
  }
  bool Fail(std::exception_ptr error) const { return std::shared_ptr(state_)->Finish(std::move(error)); }
  bool Cancel() const { return std::shared_ptr(state_)->Cancel(); }

  /// The result; throws what it failed with, or CancelledError when it or `token` is cancelled.
  Task<T> Wait(CancellationToken token = {}) const { return Await(state_, std::move(token)); }
  /// Calls back when it is done, or at once when it already is.
  core::Subscription OnDone(std::function<void()> callback) const { return state_->OnDone(std::move(callback)); }

  bool operator==(const Completion&) const = default;

 private:
  struct State : CompletionState {
    std::optional<Value> Result;
  };

  static Task<T> Await(std::shared_ptr<State> state, CancellationToken token) {
    CompletionState::Awaiter end(*state, std::move(token));
    co_await end;
    if constexpr (!std::is_void_v<T>) co_return *state->Result;
  }

  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace tandemere::tasks
