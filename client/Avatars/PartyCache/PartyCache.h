#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "client/Avatars/PartyCache/FlatBuffers/PartyMessages.h"
#include "client/Prelude.h"
#include "platform/core/Signal.h"

namespace tandemere::client {

/// The latest state of every breakout party that the host has announced. Parties are listed in the order of their ids.
class PartyCache {
 public:
  /// Account ids, each once, in the host's order.
  using Participants = std::vector<std::string>;

  // Each lookup is null when there is no such entry. What it points to follows later updates and goes with the party.

  const Participants* TryGetParticipants(std::string_view party_id) const;
  /// The id of the space instance that the party is in.
  const std::string* TryGetSpaces(std::string_view party_id) const;
  const PartyPrivacyMode* TryGetPartyPrivacyMode(std::string_view party_id) const;
  const FBActivity* TryGetPartyActivity(std::string_view party_id) const;
  /// The id of the first party that lists the account.
  const std::string* TryGetUsersParty(std::string_view account_id) const;
  /// The parties whose space is known.
  std::vector<std::string> GetAllParties() const;
  /// Everything, as text for developers.
  std::string GetPartiesInfo() const;

  // Each raises its events, changed or not. An empty party id is logged and refused, except by `UpdateComplete`.

  void UpdateParticipants(const std::string& party_id, std::vector<std::string> account_ids);
  void UpdateSpaces(const std::string& party_id, const std::string& space_instance_id);
  void UpdatePrivacyMode(const std::string& party_id, PartyPrivacyMode privacy_mode);
  /// Null removes the party's activity.
  void UpdateActivity(const std::string& party_id, const FBActivity* activity);
  void UpdateComplete(const std::string& party_id) { OnUpdateComplete.Raise(party_id); }
  void RemoveParty(std::string party_id);
  /// Removes the parties of `GetAllParties`, without completing their updates.
  void Clear();

  // The first argument is the party's id. A change from the host raises the first five in this order and then
  // `OnUpdateComplete`; a removal raises the last two.

  /// With the new list, while the cache still holds the old one.
  core::Signal<const std::string&, std::span<const std::string>> OnBeforeUpdateParticipants;
  core::Signal<const std::string&, std::span<const std::string>> OnUpdateParticipants;
  core::Signal<const std::string&, const std::string&> OnUpdateSpaces;
  core::Signal<const std::string&, PartyPrivacyMode> OnUpdatePrivacyMode;
  core::Signal<const std::string&, const FBActivity*> OnUpdateActivity;
  /// While the party's entries are still there.
  core::Signal<const std::string&> OnUpdateRemoveParty;
  core::Signal<const std::string&> OnUpdateComplete;

 private:
  template <class T>
  using ByParty = std::map<std::string, T, std::less<>>;

  ByParty<std::string> spaces_;
  ByParty<Participants> participants_;
  ByParty<PartyPrivacyMode> privacy_modes_;
  ByParty<FBActivity> activities_;
};

class KestryBridgeSystem;
class SimSessionManager;

/// Applies the host's party changes to the cache in open spaces, and empties the cache at every new join request.
class PartyCacheUpdateSystem final : public Component {
 public:
  static void Describe(Fields<PartyCacheUpdateSystem>& fields);

  void ApplyChangesToCache(const FBBreakoutParty& party);
  void RemovePartyFromCache(const std::string& party_id);

 private:
  void OnCreate() override;
  void HandleBreakoutPartyChanged(const FBBreakoutPartiesChangedRequest& request, const RequestId& id);

  PartyCache* party_cache_ = nullptr;
  KestryBridgeSystem* bridge_ = nullptr;
  SimSessionManager* session_ = nullptr;
  Subscriptions subscriptions_;
};

}  // namespace tandemere::client
