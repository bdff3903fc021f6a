#pragma once

#include <optional>
#include <utility>

#include "platform/tasks/Task.h"

namespace tandemere::client {

/// A cancellation source that can be used again: after each Cancel, Token gives a fresh one.
class CancellationTokenSourceContainer {
 public:
  tasks::CancellationToken Token() { return (source_ ? *source_ : source_.emplace()).Token(); }

  void Cancel() {
    // Forgotten first, because the cancelled tasks go on inside the call and may ask for a new token.
    if (auto source = std::exchange(source_, std::nullopt)) source->Cancel();
  }
  /// Forgets the source without cancelling it.
  void Dispose() { source_.reset(); }

 private:
  std::optional<tasks::CancellationSource> source_;
};

}  // namespace tandemere::client
