#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "platform/realtime/protocol/RoomOptions.h"
#include "platform/realtime/transport/Address.h"

namespace tandemere::realtime {

/// Which service to connect to, and as which app. Clients meet only when their app id and version are equal.
struct AppSettings {
  std::string AppId;
  std::string AppVersion;
  Address Service;
  /// The service's public key in hexadecimal. Custom authentication fails without it: no token travels unsealed.
  std::string ServicePublicKey;
};

enum class AuthenticationType : uint8_t { None, Custom };

/// Who the client says it is, and its proof.
struct AuthenticationValues {
  /// When it is empty at connecting, a random one is made.
  std::string UserId;
  AuthenticationType Type = AuthenticationType::None;
  /// Sent only with custom authentication.
  std::map<std::string, std::string> PostData;
};

/// A room to join or create, or the room that the client is in.
struct Room {
  std::string Name;
  RoomOptions Options;
};

}  // namespace tandemere::realtime
