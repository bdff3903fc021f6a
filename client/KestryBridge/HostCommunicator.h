#pragma once

#include <cstdint>
#include <span>

namespace tandemere::client {

/// The host's end of the bridge. Whoever embeds the client supplies one, which must outlive the client.
class HostCommunicator {
 public:
  virtual ~HostCommunicator() = default;

  /// Called when the bridge starts: from now on the host may deliver envelopes.
  virtual void Connect() {}

  /// Hands one complete envelope to the host. Called on whichever thread sends, also on several at once.
  virtual void Send(std::span<const uint8_t> envelope) = 0;
};

}  // namespace tandemere::client
