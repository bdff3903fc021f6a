#pragma once

#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <variant>

#include "platform/core/Signal.h"
#include "platform/tasks/Task.h"

namespace tandemere::tasks {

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
