#pragma once

#include <exception>
#include <memory>

#include "apps/library/tandemere.h"
#include "client/KestryBridge/KestryBridgeSystem.h"

namespace tandemere::library {

/// What `tandemere_create` does, for any kind of host; the callback in `options` is not used. Throws on failure.
TandemereClient* CreateClient(const TandemereOptions& options, std::unique_ptr<client::HostCommunicator> host);

/// Forgets the calling thread's last failure, as every call of the contract does first.
void ClearLastError();
/// Logs a failure and keeps its reason as the calling thread's last error.
void Fail(const std::exception_ptr& failure);

/// Runs one call of the contract and answers whether it succeeded. Nothing that `action` throws gets past this to the
/// host: it is logged, and its reason is what `tandemere_last_error` gives until the thread's next call.
template <class Action>
bool Attempt(Action&& action) {
  ClearLastError();
  try {
    action();
    return true;
  } catch (...) {
    Fail(std::current_exception());
    return false;
  }
}

}  // namespace tandemere::library
