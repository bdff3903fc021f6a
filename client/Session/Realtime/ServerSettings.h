#pragma once

#include <string>

#include "client/Prelude.h"
#include "platform/realtime/client/ClientSettings.h"

namespace tandemere::client {

/// How the client reaches the realtime service. The options -service and -service-key override the address and the key.
class ServerSettings final : public DataAsset {
 public:
  static void Describe(Fields<ServerSettings>& fields);

  /// The app's id comes from the host.
  realtime::AppSettings AppSettings;
  /// How long a lost player's seat is held; it depends on the app.
  int PlayerTtlInSeconds = 0;
  int EmptyRoomTtlInSeconds = 0;
  /// What the console's session.mock-kestry-token answers with.
  std::string SampleToken;
};

}  // namespace tandemere::client
