#pragma once

#include <string>

#include "client/Prelude.h"

namespace tandemere::engine {
class UiText;
}

namespace tandemere::client {

class LocalUserDataManager;
class PartyCache;
class PlayerInstanceManager;
class RealtimeSessionManager;
class ServerSettings;
class SimSessionManager;

/// The facts of the session as one text: the app, the account, the space and its parties.
class MiscInfoDisplay final : public Component {
 public:
  static void Describe(Fields<MiscInfoDisplay>& fields);

 private:
  void OnLate() override;
  std::string AppFacts() const;
  std::string SpaceFacts() const;
  std::string PartyFacts() const;

  Handle<UiText> text_;
  RealtimeSessionManager* realtime_ = nullptr;
  ServerSettings* server_settings_ = nullptr;
  SimSessionManager* session_ = nullptr;
  LocalUserDataManager* local_user_ = nullptr;
  PlayerInstanceManager* players_ = nullptr;
  PartyCache* parties_ = nullptr;
};

}  // namespace tandemere::client
