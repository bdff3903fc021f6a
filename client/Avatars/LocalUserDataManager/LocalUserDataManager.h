#pragma once

#include <optional>
#include <span>
#include <string>

#include "client/Avatars/LocalUserDataManager/FlatBuffers/GameSelectedMessages.h"
#include "client/KestryBridge/FlatBuffers/CommonModels.h"
#include "client/Prelude.h"
#include "client/Session/JoinRecipients.h"

namespace tandemere::console {
class Console;
}

namespace tandemere::client {

class KestryBridgeSystem;
class PartyCache;
class SimSessionManager;

/// Who the local user is and which breakout party they are in, kept in step with the party cache and the session.
class LocalUserDataManager final : public Component, public ILocalAccount {
 public:
  /// In UTF-16 units.
  static constexpr size_t kMaxAccountIDLength = 60;

  static void Describe(Fields<LocalUserDataManager>& fields);

  /// A longer id than `kMaxAccountIDLength` is logged and refused.
  void SetAccountID(const std::string& account_id) override;
  void JoinParty(std::string party_id);
  void LeaveParty(std::string party_id);

  /// Empty until it is first set.
  const std::string& LocalAccountID() const override { return local_account_id_; }
  /// Empty outside a party.
  const std::string& PartyID() const { return party_id_; }
  /// Whether the host shows the user as having selected a game.
  bool ShowGameConsole() const { return show_game_console_; }

  /// Raised also when the id is unchanged.
  Signal<const std::string&> OnLocalAccountIDSet;
  /// Raised after `PartyID` is set.
  Signal<const std::string&> OnLocalUserJoinedParty;
  /// Raised before `PartyID` is cleared.
  Signal<const std::string&> OnLocalUserLeftParty;
  Signal<bool> OnShowGameConsoleSet;

 private:
  void OnCreate() override;
  void AddCommands();

  void HandlePartyCacheOnUpdateParticipants(const std::string& party_id, std::span<const std::string> account_ids);
  void HandlePartyCacheOnRemoveParty(const std::string& party_id);
  void HandleOnJoinedSpace(const std::optional<std::string>& space_instance_id);
  void HandleOnLeftSpace();
  void HandleUpdateSelfGameSelectedRequest(const FBUpdateSelfGameSelectedRequest& request, const RequestId& id);

  std::string local_account_id_;
  std::string party_id_;
  bool show_game_console_ = false;

  KestryBridgeSystem* bridge_ = nullptr;
  PartyCache* party_cache_ = nullptr;
  SimSessionManager* session_ = nullptr;
  console::Console* console_ = nullptr;
  Subscriptions subscriptions_;
};

}  // namespace tandemere::client
