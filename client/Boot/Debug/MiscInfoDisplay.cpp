/*
 * Builds a plain-text report on the running client and puts it into one label. OnLate joins three
 * blocks in a fixed order: app, then account and space, then parties. The block builders are const
 * and keep nothing between calls, so the text shows what the services hold at that moment. They
 * rely on the injected pointers, which start out null and are declared to the engine in Describe.
 */
#include "client/Boot/Debug/MiscInfoDisplay.h"

#include "client/Avatars/LocalUserDataManager/LocalUserDataManager.h"
#include "client/Avatars/PartyCache/PartyCache.h"
#include "client/Avatars/PlayerInstances/PlayerInstanceManager.h"
#include "client/Session/Realtime/RealtimeSessionManager.h"
#include "client/Session/SimSessionManager.h"
#include "client/Shell/Logging/Log.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/ui/Label.h"

namespace tandemere::client {

void MiscInfoDisplay::Describe(Fields<MiscInfoDisplay>& fields) {
  fields.Required("text", &MiscInfoDisplay::text_);
  fields.Injected(&MiscInfoDisplay::realtime_);
  fields.Injected(&MiscInfoDisplay::server_settings_);
  fields.Injected(&MiscInfoDisplay::session_);
  fields.Injected(&MiscInfoDisplay::local_user_);
  fields.Injected(&MiscInfoDisplay::players_);
  fields.Injected(&MiscInfoDisplay::parties_);
}

// The first two blocks end in a line break and the last does not, so they join without separators.
// A line added at the end of either of the first two needs its own break.
void MiscInfoDisplay::OnLate() { text_->SetText(AppFacts() + SpaceFacts() + PartyFacts()); }

std::string MiscInfoDisplay::AppFacts() const {
  std::string text = realtime_->RoomPrefix.empty() ? "" : Format("Room Prefix: {0}\n", realtime_->RoomPrefix);
  // The engine knows whether a host or the desktop runs it, but not who installed it.
  text += Format("Install mode: '{0}'\nInstaller name: ''\n", GetEngine().Settings().Platform);
  return text + Format("Net app ID: '{0}'\n", server_settings_->AppSettings.AppId);
}

std::string MiscInfoDisplay::SpaceFacts() const {
  const std::string& account_id = local_user_->LocalAccountID();
  std::string text = account_id.empty() ? "No account ID set.\n" : Format("Account ID: '{0}'\n", account_id);
  text += Format("Space type: '{0}'\n", session_->CurrentSpaceType());
  text += Format("Space instance: '{0}'\n", session_->CurrentSpaceInstanceID().value_or(""));
  return text + Format("Player characters: {0}\n", players_->AllInstances().size());
}

std::string MiscInfoDisplay::PartyFacts() const {
  const std::string& own_party = local_user_->PartyID();
  const std::vector<std::string> party_ids = parties_->GetAllParties();
  std::string text = own_party.empty() ? "Not in a party.\n" : Format("Party ID: '{0}'\n", own_party);
  // The count is taken before the lookups below, so it includes a party that the loop then skips.
  text += Format("Parties ({0}):", party_ids.size());
  for (const std::string& party_id : party_ids) {
    const PartyCache::Participants* participants = parties_->TryGetParticipants(party_id);
    const PartyPrivacyMode* privacy = parties_->TryGetPartyPrivacyMode(party_id);
    // Either lookup can return null and both results are dereferenced below, so a party with only
    // one of the two known is logged and left out whole.
    if (!participants || !privacy) {
      TD_LOG_ERROR("Whaaaaaaaa—!?");
      continue;
    }
    const char* lock = *privacy == PartyPrivacyMode::Locked ? "[locked]" : "[unlocked]";
    text += Format("\n   party '{0}' {1} ({2})", party_id, lock, participants->size());
    for (const std::string& account_id : *participants) text += Format("\n      user '{0}'", account_id);
  }
  return text;
}

}  // namespace tandemere::client
