#pragma once

#include <optional>

#include "client/KestryBridge/Runtime/HostCommunicator.h"
#include "platform/java/JavaScope.h"

namespace tandemere::library {

/// The host app's `AndroidEngineCommunicator`.
class JavaCommunicator final : public client::HostCommunicator {
 public:
  /// Fetches the communicator. Call it on a Java thread: only those see the app's classes.
  JavaCommunicator();

  /// Registers a new `EngineAndroidCallback` with the host.
  void Connect() override;
  void Send(std::span<const uint8_t> envelope) override;

 private:
  std::optional<java::JavaObject> java_object_;
};

}  // namespace tandemere::library
