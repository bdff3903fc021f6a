#pragma once

#include <optional>
#include <string>

#include "client/KestryBridge/HostCommunicator.h"
#include "platform/java/JavaScope.h"

namespace tandemere::library {

/// The host app's `AndroidEngineCommunicator`.
class JavaCommunicator final : public client::HostCommunicator {
 public:
  /// Fetches the communicator and checks that it, and the client's callback class, have every method that the client
  /// calls; throws a `java::JavaError` that names what is missing. Call it on a Java thread: only those see the app's
  /// classes.
  JavaCommunicator();

  /// Registers a new `EngineAndroidCallback` with the host.
  void Connect() override;
  void Send(std::span<const uint8_t> envelope) override;

  /// Why the registration failed, or nothing once it has succeeded. Before `Connect` it says that it hasn't run.
  const std::optional<std::string>& ConnectFailure() const { return connect_failure_; }

 private:
  std::optional<java::JavaObject> java_object_;
  std::optional<std::string> connect_failure_ = "The client never registered its callback with the communicator.";
};

}  // namespace tandemere::library
