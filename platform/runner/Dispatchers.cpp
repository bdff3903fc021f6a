/*
 * Keeps one signal for each subscribed kind; the wrapper around a handler asks its filter at every
 * message and contains what it throws.
 */
#include "platform/runner/Dispatchers.h"

#include "platform/core/Log.h"

namespace tandemere::runner {

core::Subscription Dispatcher::Add(intptr_t kind, Handler handler, GameFilter filter) {
  return signals_[kind].Subscribe(
      [handler = std::move(handler), filter = std::move(filter)](const lockstep::SimGame* game, void* message) {
        // The guard covers the filter as well as the handler.
        core::Guarded([&] {
          if (!filter || filter(game)) handler(message);
        });
      });
}

void Dispatcher::Send(intptr_t kind, const lockstep::SimGame* game, void* message) {
  if (const auto signal = signals_.find(kind); signal != signals_.end()) signal->second.Raise(game, message);
}

}  // namespace tandemere::runner
