/*
 * Registers console commands that build a party and hand it to the bridge as if the host had sent
 * it. A command starts either from PartyOfOne, which discards what the party had, or from Cached,
 * which keeps its members, privacy and activity so that a single aspect can be changed.
 * TestBreakoutPartyAdded and TestBreakoutPartyChanged then wrap the result in a request.
 * TestSetParticipants is the exception: it sends nothing and lays out a circle directly.
 */
#include "client/Space/BreakoutParty/BreakoutPartyTestCommands.h"

#include "client/Avatars/LocalUserDataManager/LocalUserDataManager.h"
#include "client/Avatars/PartyCache/PartyCache.h"
#include "client/Avatars/PlayerInstances/PlayerInstanceManager.h"
#include "client/KestryBridge/KestryBridgeSystem.h"
#include "client/Shell/Logging/Log.h"
#include "client/Space/BreakoutParty/BreakoutPartyManager.h"
#include "platform/console/Console.h"
#include "platform/core/Guid.h"
#include "platform/engine/math/Math.h"

namespace tandemere::client {
namespace {

constexpr char kTestImageUrl[] = "https://example.com/mars-test.png";

FBActivity Playing(FBGame game) { return FBActivity(FBGameActivityDetails{std::move(game)}); }

FBActivity PlayingNewGame(const std::string& name) { return Playing({"new-game-id", name, "new-game-image-url"}); }

// The number comes straight from the console, so one that matches no case is possible and yields
// an activity without details.
FBActivity ActivityOfType(int type) {
  switch (type) {
    case static_cast<int>(ActivityType::Game): return Playing({"game-id", "Mars Test", kTestImageUrl});
    case static_cast<int>(ActivityType::Youtube): return FBActivity(FBYouTubeActivityDetails{});
    case static_cast<int>(ActivityType::Photobooth): return FBActivity(FBPhotoboothActivityDetails{});
    default: return {};
  }
}

/// A party's game overrides its activity when the message is read, so the two are set together.
void Assign(FBBreakoutParty& party, const FBActivity& activity) {
  party.Activity = activity;
  // A new party carries an empty game and a cached one may carry a real one. Either would override
  // an activity such as YouTube if it were left here.
  party.Game.reset();
  if (activity.GameActivityDetails) party.Game = activity.GameActivityDetails->Game;
}

/// With every other field at its default, the empty game included.
FBBreakoutParty PartyOfOne(const std::string& party_id, const std::string& account_id) {
  // The empty game has a visible effect: a party sent without going through Assign shows as
  // playing a game with no name, captioned "Playing ".
  FBBreakoutParty party;
  party.PartyId = party_id;
  party.ParticipantIds = {account_id};
  return party;
}

}  // namespace

void BreakoutPartyTestCommands::Describe(Fields<BreakoutPartyTestCommands>& fields) {
  using Self = BreakoutPartyTestCommands;
  fields.Injected(&Self::party_cache_);
  fields.Injected(&Self::bridge_);
  fields.Injected(&Self::local_user_);
  fields.Injected(&Self::players_);
  fields.Injected(&Self::party_manager_);
  fields.Injected(&Self::console_);
}

void BreakoutPartyTestCommands::OnCreate() {
  using Self = BreakoutPartyTestCommands;
  // The method is generic because the commands take different parameters, which follow the order
  // of the words in the usage text. Each command refers to this component, so its subscription is
  // kept in commands_, which OnDestroy resets.
  const auto add = [this](const char* usage, const char* help, auto method) {
    commands_ += console_->Add(usage, help, this, method);
  };
  add("parties.breakout-party-change partyId", "Changes a breakout party", &Self::ChangeParty);
  add("parties.set-activity partyId activityType", "Set a party activity", &Self::SetActivity);
  add("parties.breakout-party-add partyId addLocalUser activityType", "Adds a breakout party", &Self::AddParty);
  add("parties.breakout-party-remove partyId", "Removes a breakout party", &Self::RemoveParty);
  add("parties.assign-to-party partyId accountId", "Assigns specified user to a breakout party", &Self::AssignToParty);
  add("parties.start partyId", "Starts a new breakout party with local user", &Self::StartParty);
  add("parties.set-game-name partyId gameName", "Sets the game of a breakout party", &Self::SetGameName);
  add("parties.set-privacy partyId locked", "Sets the privacy of the specified breakout party", &Self::SetPrivacy);
  add("parties.set-participants partyId count", "Sets the number of participants of specified breakout party",
      &Self::TestSetParticipants);
  add("parties.invite-everyone partyId", "Invites all other users in the space to be in specified breakout party",
      &Self::InviteEveryone);
  add("parties.remove-local-player-from-party partyId", "Removes the local player from specified breakout party",
      &Self::RemoveLocalPlayer);
  commands_ += console_->Add("parties.dump-breakout-parties", "Logs breakout party data", [] {});
}

// Replaces the party instead of editing it: former participants give way to the one made-up ID,
// and the privacy mode returns to its default.
void BreakoutPartyTestCommands::ChangeParty(const std::string& party_id) {
  FBBreakoutParty party = PartyOfOne(party_id, "new-participant-id");
  party.SpaceInstanceId = "new-space-id";
  party.Activity = PlayingNewGame("new-game-name");
  TestBreakoutPartyChanged(party);
}

void BreakoutPartyTestCommands::SetActivity(const std::string& party_id, int activity_type) {
  FBBreakoutParty party = Cached(party_id);
  party.SpaceInstanceId = "new-space-id";
  // Cached has already filled in the current activity, so this overwrites both it and its game. A
  // number that ActivityOfType doesn't know makes the party idle.
  Assign(party, ActivityOfType(activity_type));
  TestBreakoutPartyChanged(party);
}

void BreakoutPartyTestCommands::AddParty(const std::string& party_id, bool add_local_user, int activity_type) {
  FBBreakoutParty party = PartyOfOne(party_id, add_local_user ? local_user_->LocalAccountID() : "participant-id");
  party.SpaceInstanceId = "space-id";
  // YouTube is left out when adding, so "q false 2" adds an idle party, while SetActivity takes
  // the same 2 as YouTube.
  const bool is_offered = activity_type != static_cast<int>(ActivityType::Youtube);
  // Needed even for an empty activity, because it removes the default game that would otherwise be
  // shown.
  Assign(party, is_offered ? ActivityOfType(activity_type) : FBActivity());
  TestBreakoutPartyAdded(party);
}

void BreakoutPartyTestCommands::RemoveParty(const std::string& party_id) {
  FBBreakoutPartiesChangedRequest request;
  request.Removed = {party_id};
  bridge_->SimulateIncomingMessage(request);
}

// The account becomes the only participant; those who were in the party are dropped, and so is its
// activity.
void BreakoutPartyTestCommands::AssignToParty(const std::string& party_id, const std::string& account_id) {
  TestBreakoutPartyChanged(PartyOfOne(party_id, account_id));
}

void BreakoutPartyTestCommands::StartParty(const std::string& party_id) {
  // Without an ID the party would start with an empty participant that matches nobody.
  if (local_user_->LocalAccountID().empty()) {
    TD_LOG_WARNING("You must set the local user's account ID before starting a party.");
    return;
  }
  // An empty ID, typed as "" in the console, is replaced by a fresh GUID, so that repeated starts
  // make separate parties. A given ID is used as it is.
  TestBreakoutPartyAdded(
      PartyOfOne(party_id.empty() ? Guid::New().ToString() : party_id, local_user_->LocalAccountID()));
}

void BreakoutPartyTestCommands::SetGameName(const std::string& party_id, const std::string& game_name) {
  FBBreakoutParty party = Cached(party_id);
  Assign(party, PlayingNewGame(game_name));
  TestBreakoutPartyChanged(party);
}

void BreakoutPartyTestCommands::SetPrivacy(const std::string& party_id, bool locked) {
  FBBreakoutParty party = Cached(party_id);
  party.PrivacyMode = locked ? PartyPrivacyMode::Locked : PartyPrivacyMode::Unlocked;
  TestBreakoutPartyChanged(party);
}

// Works on the circle alone and leaves the cached party as it was. An ID without a circle does
// nothing.
void BreakoutPartyTestCommands::TestSetParticipants(const std::string& party_id, int count) {
  BreakoutPartyInstance* circle = party_manager_->GetBreakoutPartyInstance(party_id);
  if (!circle) return;
  std::vector<Vec3> positions;
  // A negative count would turn into a huge size here; with the limit it reserves nothing and the
  // loop below doesn't run.
  positions.reserve(std::max(count, 0));
  // The points fall in an area of 10 by 20 around the origin, wherever the circle was before.
  for (int i = 0; i < count; ++i) positions.push_back({RandomRange(-5.f, 5.f), 0, RandomRange(-10.f, 10.f)});
  circle->SetParticipants({}, positions);
}

void BreakoutPartyTestCommands::InviteEveryone(const std::string& party_id) {
  FBBreakoutParty party = Cached(party_id);
  party.ParticipantIds.clear();
  // The local player is among the instances and so is invited too. As the list was cleared, a
  // member without an instance drops out and nobody is listed twice.
  for (const PlayerInstance* player : players_->AllInstances()) party.ParticipantIds.emplace_back(player->KestryID());
  TestBreakoutPartyChanged(party);
}

void BreakoutPartyTestCommands::RemoveLocalPlayer(const std::string& party_id) {
  FBBreakoutParty party = Cached(party_id);
  // Does nothing when the user isn't a member. Removing the last member leaves an empty party,
  // since it's sent as changed and not as removed.
  std::erase(party.ParticipantIds, FBID(local_user_->LocalAccountID()));
  TestBreakoutPartyChanged(party);
}

FBBreakoutParty BreakoutPartyTestCommands::Cached(const std::string& party_id) const {
  FBBreakoutParty party;
  party.PartyId = party_id;
  if (const auto* members = party_cache_->TryGetParticipants(party_id)) {
    party.ParticipantIds.assign(members->begin(), members->end());
  }
  // Each lookup gives null for what the cache doesn't know, and the field then keeps its default.
  if (const auto* mode = party_cache_->TryGetPartyPrivacyMode(party_id)) party.PrivacyMode = *mode;
  const FBActivity* activity = party_cache_->TryGetPartyActivity(party_id);
  // Runs without a cached activity as well, to clear the default game; an idle party would
  // otherwise come back as playing a nameless one.
  Assign(party, activity ? *activity : FBActivity());
  return party;
}

void BreakoutPartyTestCommands::TestBreakoutPartyAdded(FBBreakoutParty party) {
  FBBreakoutPartiesChangedRequest request;
  request.Added.push_back(std::move(party));
  bridge_->SimulateIncomingMessage(request);
}

void BreakoutPartyTestCommands::TestBreakoutPartyChanged(FBBreakoutParty party) {
  FBBreakoutPartiesChangedRequest request;
  request.Changed.push_back(std::move(party));
  bridge_->SimulateIncomingMessage(request);
}

}  // namespace tandemere::client
