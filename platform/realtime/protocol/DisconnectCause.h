#pragma once

#include <cstdint>
#include <string_view>

namespace tandemere::realtime {

enum class DisconnectCause : uint8_t {
  ByClientLogic,
  /// Nothing answered at the service's address.
  ServiceUnreachable,
  /// Nothing was heard for the keep-alive time-out, or the transport gave the connection up.
  Timeout,
  CustomAuthenticationFailed,
  /// The same user joined the room from another connection.
  Replaced,
  /// The client and the service speak different versions of the protocol.
  IncompatibleProtocol,
  /// A message was malformed, oversized or out of place.
  ProtocolViolation,
  /// The client sent more than the service allows.
  Flooding,
  /// The client did not take what was sent to it, or kept a joiner waiting for a snapshot.
  TooSlow,
  ServiceStopped,
};

std::string_view ToString(DisconnectCause cause);

}  // namespace tandemere::realtime
