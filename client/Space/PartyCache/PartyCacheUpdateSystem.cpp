/*
 * Keeps the party cache in step with the host. Party messages arrive over the bridge, are split
 * into added, changed and removed parties, and are written to the cache one party at a time. A
 * request to join a space empties the cache through a second subscription. Each party's writes end
 * with UpdateComplete, which closes the group of updates for that id.
 */
#include "client/Space/PartyCache/PartyCacheUpdateSystem.h"

#include "client/KestryBridge/KestryBridgeSystem.h"
#include "client/Session/SimSessionManager.h"
#include "client/Space/PartyCache/PartyCache.h"

namespace tandemere::client {

void PartyCacheUpdateSystem::Describe(Fields<PartyCacheUpdateSystem>& fields) {
  fields.Injected(&PartyCacheUpdateSystem::party_cache_);
  fields.Injected(&PartyCacheUpdateSystem::bridge_);
  fields.Injected(&PartyCacheUpdateSystem::session_);
}

void PartyCacheUpdateSystem::OnCreate() {
  subscriptions_ += bridge_->SubscribeToTask(this, &PartyCacheUpdateSystem::HandleBreakoutPartyChanged);
  // The lambda captures this, so the subscription must not outlive the component; subscriptions_
  // holds it together with the bridge's.
  subscriptions_ += session_->OnReceivedNewJoinSpaceRequest.Subscribe([this](const auto&) { party_cache_->Clear(); });
}

void PartyCacheUpdateSystem::HandleBreakoutPartyChanged(const FBBreakoutPartiesChangedRequest& request,
                                                        const RequestId& id) {
  // In the Home space the changes are skipped, but the host still gets its response below.
  if (session_->CurrentSpaceType() != SpaceType::Home) {
    // Added and changed parties take the same path, so either one writes the full state. Removals
    // come last: an id that is both added and removed in one request ends up removed.
    for (const FBBreakoutParty& party : request.Added) ApplyChangesToCache(party);
    for (const FBBreakoutParty& party : request.Changed) ApplyChangesToCache(party);
    for (const FBID& party_id : request.Removed) RemovePartyFromCache(party_id.Value.value_or(""));
  }
  bridge_->SendResponseToNative(FBBreakoutPartiesChangedResponse{}, id);
}

void PartyCacheUpdateSystem::ApplyChangesToCache(const FBBreakoutParty& party) {
  const std::string party_id = party.PartyId.Value.value_or("");
  std::vector<std::string> account_ids;
  account_ids.reserve(party.ParticipantIds.size());
  // An id without a value still takes its place, so the list stays as long as ParticipantIds.
  for (const FBID& account_id : party.ParticipantIds) account_ids.push_back(account_id.Value.value_or(""));

  party_cache_->UpdateParticipants(party_id, std::move(account_ids));
  party_cache_->UpdateSpaces(party_id, party.SpaceInstanceId.Value.value_or(""));
  party_cache_->UpdatePrivacyMode(party_id, party.PrivacyMode);
  // This points into the message, so it is valid only as long as the party passed in.
  party_cache_->UpdateActivity(party_id, &party.Activity);
  party_cache_->UpdateComplete(party_id);
}

void PartyCacheUpdateSystem::RemovePartyFromCache(const std::string& party_id) {
  party_cache_->RemoveParty(party_id);
  party_cache_->UpdateComplete(party_id);
}

}  // namespace tandemere::client
