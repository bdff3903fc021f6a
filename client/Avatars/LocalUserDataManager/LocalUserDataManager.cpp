/*
 * Tracks the local account's id, its breakout party and whether its game console is shown. The
 * party is derived from member lists and removals announced by the party cache, and from spaces
 * being joined and left. Those handlers compare the news with the held party id and make the
 * change through JoinParty and LeaveParty, which raise the matching events. The console flag is
 * independent of this: a bridge request sets it, and is answered.
 */
#include "client/Avatars/LocalUserDataManager/LocalUserDataManager.h"

#include <algorithm>

#include "client/Avatars/LocalUserDataManager/FlatBuffers/GameSelectedMessages.h"
#include "client/Avatars/PartyCache/PartyCache.h"
#include "client/KestryBridge/FlatBuffers/MessageFields.h"
#include "client/KestryBridge/KestryBridgeSystem.h"
#include "client/Session/SimSessionManager.h"
#include "client/Shell/Logging/Log.h"
#include "platform/console/Console.h"
#include "platform/core/Text.h"
#include "platform/engine/input/InputState.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/Installer.h"
#include "schemas/space_generated.h"

namespace tandemere::client {

TD_MESSAGE_FIELDS(FBUpdateSelfGameSelectedRequest, v1::space::update_self_game_selected::Request,
                  TD_FIELD(ShowGameConsole, VT_SHOW_GAME_CONSOLE));

void LocalUserDataManager::Describe(Fields<LocalUserDataManager>& fields) {
  fields.Injected(&LocalUserDataManager::bridge_);
  fields.Injected(&LocalUserDataManager::party_cache_);
  fields.Injected(&LocalUserDataManager::session_);
  fields.Injected(&LocalUserDataManager::console_);
}

void LocalUserDataManager::OnCreate() {
  subscriptions_ += bridge_->SubscribeToTask(this, &LocalUserDataManager::HandleUpdateSelfGameSelectedRequest);
  subscriptions_ +=
      party_cache_->OnUpdateParticipants.Subscribe(this, &LocalUserDataManager::HandlePartyCacheOnUpdateParticipants);
  subscriptions_ +=
      party_cache_->OnUpdateRemoveParty.Subscribe(this, &LocalUserDataManager::HandlePartyCacheOnRemoveParty);
  subscriptions_ += session_->OnLeftSpace.Subscribe([this](const auto&) { HandleOnLeftSpace(); });
  subscriptions_ += session_->OnJoinedSpace.Subscribe(this, &LocalUserDataManager::HandleOnJoinedSpace);
  AddCommands();
}

void LocalUserDataManager::AddCommands() {
  subscriptions_ += console_->Add("local.set-account-id accountID", "Sets the account ID of the local player.", this,
                                  &LocalUserDataManager::SetAccountID);
  subscriptions_ += console_->Add("local.log-account-id", "Logs the local player's account ID.", [] {});
  subscriptions_ += console_->Add("local.log-party", "Logs the local player's party status.", [] {});
  subscriptions_ += console_->Add("local.copy-account-id-to-clipboard", "Copies local player's accountID to clipboard.",
                                  [this] { CopyToClipboard(local_account_id_); });
  // Takes the path of a host request, so the flag, the event and the response are all exercised.
  subscriptions_ +=
      console_->Add("local.show-game-console showGameConsole", "Shows game console on local player.",
                    [this](bool show) { bridge_->SimulateIncomingMessage(FBUpdateSelfGameSelectedRequest{show}); });
}

void LocalUserDataManager::SetAccountID(const std::string& account_id) {
  // The length counts UTF-16 units, not characters: 30 emoji of two units each just fit in 60, and
  // a 31st makes 62 and is refused. The former id then stays and no event is raised.
  if (Utf16Length(account_id) > kMaxAccountIDLength) {
    TD_LOG_ERROR("Account ID too long and cannot be used: '{0}'", account_id);
    return;
  }
  local_account_id_ = account_id;
  OnLocalAccountIDSet.Raise(account_id);
}

// Overwrites the held id without announcing a departure, so a move between parties needs
// LeaveParty first.
void LocalUserDataManager::JoinParty(std::string party_id) {
  party_id_ = party_id;
  OnLocalUserJoinedParty.Raise(party_id);
}

// Taken by value because callers pass party_id_ itself, which is cleared below.
void LocalUserDataManager::LeaveParty(std::string party_id) {
  OnLocalUserLeftParty.Raise(party_id);
  party_id_.clear();
}

void LocalUserDataManager::HandlePartyCacheOnUpdateParticipants(const std::string& party_id,
                                                                std::span<const std::string> account_ids) {
  // An empty local id matches nobody, even though a participant whose id is missing from the
  // message arrives here as an empty string.
  const bool listed = !local_account_id_.empty() && std::ranges::count(account_ids, local_account_id_) > 0;
  const bool member = party_id == party_id_;
  // Acts only where the list and the held party disagree. With "A" held, a list for "B" without
  // the user changes nothing, a list for "B" with the user leaves "A" and joins "B", and a list
  // for "A" without the user just leaves "A".
  if (listed == member) return;
  if (!party_id_.empty()) LeaveParty(party_id_);
  if (listed) JoinParty(party_id);
}

void LocalUserDataManager::HandlePartyCacheOnRemoveParty(const std::string& party_id) {
  if (party_id == party_id_) LeaveParty(party_id);
}

// The member list may have reached the cache before the space was joined, so the party is looked
// up again here.
void LocalUserDataManager::HandleOnJoinedSpace(const std::optional<std::string>& space_instance_id) {
  const std::string* party_id = party_cache_->TryGetUsersParty(local_account_id_);
  const std::string* space = party_id ? party_cache_->TryGetSpaces(*party_id) : nullptr;
  // The party must stand in the space just joined; an absent instance id equals no string, so it
  // joins nothing. JoinParty gets its own copy of the id, which otherwise points into the cache.
  if (space && *space == space_instance_id) JoinParty(*party_id);
}

void LocalUserDataManager::HandleOnLeftSpace() {
  // Without this check, leaving a space outside a party would announce a departure from an empty
  // id.
  if (!party_id_.empty()) LeaveParty(party_id_);
}

void LocalUserDataManager::HandleUpdateSelfGameSelectedRequest(const FBUpdateSelfGameSelectedRequest& request,
                                                               const RequestId& id) {
  // The flag is stored before the event, so listeners that call ShowGameConsole see the new value.
  show_game_console_ = request.ShowGameConsole;
  OnShowGameConsoleSet.Raise(show_game_console_);
  bridge_->SendResponseToNative(FBUpdateSelfGameSelectedResponse{}, id);
}

namespace {

class LocalUserDataManagerInstaller final : public Installer {
  void InstallBindings(Container& container) override {
    container.Bind<LocalUserDataManager>().From(NewObject{"Local User Data Manager"}).As<ILocalAccount>().Eager();
  }
};

}  // namespace

void RegisterLocalUserDataManager(Engine& engine) { engine.Register<LocalUserDataManagerInstaller>(); }

}  // namespace tandemere::client
