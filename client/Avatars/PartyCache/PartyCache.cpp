/*
 * Stores the members, space, privacy mode and activity of each breakout party, and announces
 * changes to them. The update system receives the host's messages, turns each party into a series
 * of calls on the cache, and answers the host. The cache keeps each part in a map of its own under
 * the party id and raises a separate event per part. A listener to one part can therefore find
 * another part not yet updated; UpdateComplete is called once a party's series is done.
 */
#include "client/Avatars/PartyCache/PartyCache.h"

#include <algorithm>

#include "client/KestryBridge/KestryBridgeSystem.h"
#include "client/Session/SimSessionManager.h"
#include "client/Shell/Logging/Log.h"
#include "client/Shell/Utility/TextUtils.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/Installer.h"

namespace tandemere::client {

void PartyCacheUpdateSystem::Describe(Fields<PartyCacheUpdateSystem>& fields) {
  fields.Injected(&PartyCacheUpdateSystem::party_cache_);
  fields.Injected(&PartyCacheUpdateSystem::bridge_);
  fields.Injected(&PartyCacheUpdateSystem::session_);
}

void PartyCacheUpdateSystem::OnCreate() {
  subscriptions_ += bridge_->SubscribeToTask(this, &PartyCacheUpdateSystem::HandleBreakoutPartyChanged);
  // The cached parties belong to the former space, so a new join request drops them.
  subscriptions_ += session_->OnReceivedNewJoinSpaceRequest.Subscribe([this](const auto&) { party_cache_->Clear(); });
}

void PartyCacheUpdateSystem::HandleBreakoutPartyChanged(const FBBreakoutPartiesChangedRequest& request,
                                                        const RequestId& id) {
  // At home the changes are ignored, but the host still gets its response below.
  if (session_->CurrentSpaceType() != SpaceType::Home) {
    for (const FBBreakoutParty& party : request.Added) ApplyChangesToCache(party);
    for (const FBBreakoutParty& party : request.Changed) ApplyChangesToCache(party);
    // Removals come last, so a party that is both added and removed in one message ends up absent.
    for (const FBID& party_id : request.Removed) RemovePartyFromCache(party_id.Value.value_or(""));
  }
  bridge_->SendResponseToNative(FBBreakoutPartiesChangedResponse{}, id);
}

void PartyCacheUpdateSystem::ApplyChangesToCache(const FBBreakoutParty& party) {
  // A missing id becomes an empty string, which the cache's update methods log and refuse.
  const std::string party_id = party.PartyId.Value.value_or("");
  std::vector<std::string> account_ids;
  account_ids.reserve(party.ParticipantIds.size());
  for (const FBID& account_id : party.ParticipantIds) account_ids.push_back(account_id.Value.value_or(""));

  // Members go first, so a listener to OnUpdateParticipants still finds the party's former space,
  // or none if the party is new.
  party_cache_->UpdateParticipants(party_id, std::move(account_ids));
  party_cache_->UpdateSpaces(party_id, party.SpaceInstanceId.Value.value_or(""));
  party_cache_->UpdatePrivacyMode(party_id, party.PrivacyMode);
  party_cache_->UpdateActivity(party_id, &party.Activity);
  party_cache_->UpdateComplete(party_id);
}

void PartyCacheUpdateSystem::RemovePartyFromCache(const std::string& party_id) {
  party_cache_->RemoveParty(party_id);
  party_cache_->UpdateComplete(party_id);
}

namespace {

template <class Table>
const typename Table::mapped_type* Find(const Table& table, std::string_view party_id) {
  // An unknown party gives null, which differs from a known party whose entry is empty. The
  // pointer leads into the map, so it must not be kept past the entry's removal.
  const auto entry = table.find(party_id);
  return entry == table.end() ? nullptr : &entry->second;
}

/// A refusal is logged in the name of `caller`.
bool CanUpdate(const std::string& party_id, const CallSite& caller) {
  if (party_id.empty())
    TD_LOG_FROM(caller, LogType::Error, "[breakout-debugging] Trying to update null or empty party ID.");
  return !party_id.empty();
}

}  // namespace

const PartyCache::Participants* PartyCache::TryGetParticipants(std::string_view party_id) const {
  return Find(participants_, party_id);
}

const std::string* PartyCache::TryGetSpaces(std::string_view party_id) const { return Find(spaces_, party_id); }

const PartyPrivacyMode* PartyCache::TryGetPartyPrivacyMode(std::string_view party_id) const {
  return Find(privacy_modes_, party_id);
}

const FBActivity* PartyCache::TryGetPartyActivity(std::string_view party_id) const {
  return Find(activities_, party_id);
}

const std::string* PartyCache::TryGetUsersParty(std::string_view account_id) const {
  // There is no index by account, so this searches every member list and returns the first party
  // found. The result points at the map's own key.
  for (const auto& [party_id, members] : participants_) {
    if (std::ranges::find(members, account_id) != members.end()) return &party_id;
  }
  return nullptr;
}

std::vector<std::string> PartyCache::GetAllParties() const {
  std::vector<std::string> party_ids;
  // A party counts from the moment its space is stored; one that has only members so far is not
  // listed.
  for (const auto& [party_id, space] : spaces_) party_ids.push_back(party_id);
  return party_ids;
}

std::string PartyCache::GetPartiesInfo() const {
  using DebugLogExtensions::ToDebugString;
  ByParty<ActivityType> activity_types;
  // Activities are reduced to their type, so the report leaves out game details.
  for (const auto& [party_id, activity] : activities_) activity_types[party_id] = activity.ActivityType;
  return core::Format("spaces:\n{0}\nparticipants:\n{1}\npartyMode:\n{2}\nactivity:\n{3}", ToDebugString(spaces_),
                      ToDebugString(participants_), ToDebugString(privacy_modes_), ToDebugString(activity_types));
}

void PartyCache::UpdateParticipants(const std::string& party_id, std::vector<std::string> account_ids) {
  if (!CanUpdate(party_id, TD_CALL_SITE)) return;
  // Raised before the map is touched, so listeners can compare the old members with the new list.
  OnBeforeUpdateParticipants.Raise(party_id, account_ids);
  Participants& members = participants_[party_id];
  members.clear();
  for (const std::string& account_id : account_ids) {
    // Duplicates are dropped and the order of first appearance is kept: a, b, a is stored as a, b.
    // Listeners to both events get the list as it came, with the duplicate.
    if (std::ranges::find(members, account_id) == members.end()) members.push_back(account_id);
  }
  OnUpdateParticipants.Raise(party_id, account_ids);
}

void PartyCache::UpdateSpaces(const std::string& party_id, const std::string& space_instance_id) {
  if (!CanUpdate(party_id, TD_CALL_SITE)) return;
  // Stored before the event is raised, so a listener that queries the cache gets the new space.
  spaces_[party_id] = space_instance_id;
  OnUpdateSpaces.Raise(party_id, space_instance_id);
}

void PartyCache::UpdatePrivacyMode(const std::string& party_id, PartyPrivacyMode privacy_mode) {
  if (!CanUpdate(party_id, TD_CALL_SITE)) return;
  privacy_modes_[party_id] = privacy_mode;
  OnUpdatePrivacyMode.Raise(party_id, privacy_mode);
}

void PartyCache::UpdateActivity(const std::string& party_id, const FBActivity* activity) {
  if (!CanUpdate(party_id, TD_CALL_SITE)) return;
  // Null means that the party has no activity: the entry is erased, and listeners are given the
  // null.
  if (activity) {
    activities_[party_id] = *activity;
  } else {
    activities_.erase(party_id);
  }
  OnUpdateActivity.Raise(party_id, activity);
}

// Taken by value, since a caller may pass a reference to a key in these maps, which the erasing
// would destroy midway.
void PartyCache::RemoveParty(std::string party_id) {
  if (party_id.empty()) {
    TD_LOG_ERROR("[breakout-debugging] Trying to remove null or empty party ID.");
    return;
  }
  // Raised while the entries still exist, so listeners can look up the party that is going.
  OnUpdateRemoveParty.Raise(party_id);
  spaces_.erase(party_id);
  participants_.erase(party_id);
  privacy_modes_.erase(party_id);
  activities_.erase(party_id);
}

void PartyCache::Clear() {
  // Walks a copied list of ids, because RemoveParty erases from the map that the list is made
  // from. Each party raises its own removal event.
  for (std::string& party_id : GetAllParties()) RemoveParty(std::move(party_id));
}

namespace {

class PartyCacheInstaller final : public Installer {
  void InstallBindings(Container& container) override {
    container.Bind<PartyCache>();
    // The update system is what fills the cache, through subscriptions made when it is created, so
    // it is bound eagerly rather than left until something asks for it.
    container.Bind<PartyCacheUpdateSystem>().Eager();
  }
};

}  // namespace

void RegisterPartyCache(Engine& engine) { engine.Register<PartyCacheInstaller>(); }

}  // namespace tandemere::client
