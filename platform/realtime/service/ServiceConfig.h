#pragma once

#include <optional>
#include <set>
#include <string>

#include "platform/realtime/protocol/Sealing.h"
#include "platform/realtime/transport/Transport.h"

namespace tandemere::realtime {

/// What custom authentication needs. There are no defaults.
struct AuthenticationKeys {
  /// Checks tokens' signatures: a PEM public key for RS256 and ES256 tokens, any other text a shared secret for HS256.
  std::string TokenKey;
  /// Opens the boxes in which tokens arrive.
  ServiceKey SealingKey;
};

struct ServiceConfig {
  Address Listen;
  ConnectionLimits Connections;
  /// Without keys, a client that brings a token is refused, as it cannot be checked.
  std::optional<AuthenticationKeys> Keys;
  /// Apps that admit nobody without a token. Others check a token when they are given one.
  std::set<std::string> AppsRequiringToken;
};

}  // namespace tandemere::realtime
