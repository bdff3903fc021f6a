#pragma once

#include <functional>
#include <memory>

#include "platform/core/Clocks.h"
#include "platform/core/Subscription.h"

namespace tandemere::tasks {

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

}  // namespace tandemere::tasks
