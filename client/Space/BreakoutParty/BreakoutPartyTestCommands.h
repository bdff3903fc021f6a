#pragma once

#include <string>
#include <vector>

#include "client/Avatars/PartyCache/FlatBuffers/PartyMessages.h"
#include "client/Prelude.h"

namespace tandemere::console {
class Console;
}

namespace tandemere::client {

class BreakoutPartyManager;
class KestryBridgeSystem;
class LocalUserDataManager;
class PartyCache;
class PlayerInstanceManager;

/// The console's `parties.` commands. All but one fake the host's party changes, so they do nothing in a home.
class BreakoutPartyTestCommands final : public Component {
 public:
  static void Describe(Fields<BreakoutPartyTestCommands>& fields);

 private:
  void OnCreate() override;
  void OnDestroy() override { commands_.Reset(); }

  void ChangeParty(const std::string& party_id);
  void SetActivity(const std::string& party_id, int activity_type);
  void AddParty(const std::string& party_id, bool add_local_user, int activity_type);
  void RemoveParty(const std::string& party_id);
  void AssignToParty(const std::string& party_id, const std::string& account_id);
  void StartParty(const std::string& party_id);
  void SetGameName(const std::string& party_id, const std::string& game_name);
  void SetPrivacy(const std::string& party_id, bool locked);
  void TestSetParticipants(const std::string& party_id, int count);
  void InviteEveryone(const std::string& party_id);
  void RemoveLocalPlayer(const std::string& party_id);

  /// The party as the cache has it, but for its space; an unknown one is empty, unlocked and idle.
  FBBreakoutParty Cached(const std::string& party_id) const;
  void TestBreakoutPartyAdded(FBBreakoutParty party);
  void TestBreakoutPartyChanged(FBBreakoutParty party);

  PartyCache* party_cache_ = nullptr;
  KestryBridgeSystem* bridge_ = nullptr;
  LocalUserDataManager* local_user_ = nullptr;
  PlayerInstanceManager* players_ = nullptr;
  BreakoutPartyManager* party_manager_ = nullptr;
  console::Console* console_ = nullptr;
  Subscriptions commands_;
};

}  // namespace tandemere::client
