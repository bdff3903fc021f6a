/*
 * Drives a test client with messages from the host and checks the party cache, the local user's
 * party and the answers that go back. The fixture notes each signal it watches as a line of text,
 * so one list shows which events came and in what order. `Send` delivers a message, runs frames
 * and hands over the notes.
 */
#include <gmock/gmock.h>

#include "client/Avatars/LocalUserDataManager/LocalUserDataManager.h"
#include "client/Avatars/PartyCache/PartyCache.h"
#include "client/KestryBridge/KestryBridgeSystem.h"
#include "platform/core/Errors.h"
#include "schemas/EnvelopeJson.h"
#include "tests/client/TestClient.h"

namespace tandemere::client {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing_support::TestClient;

class Parties : public ::testing::Test {
 protected:
  // Sets neither a privacy mode nor an activity, so the tests see the message type's defaults for
  // both.
  static FBBreakoutParty Party(const char* id, std::vector<FBID> members) {
    return {
        .PartyId = id, .SpaceInstanceId = "Clubs_Large", .ParticipantIds = std::move(members), .Game = std::nullopt};
  }

  /// Notes each raise as the label and the party's id.
  template <class Event>
  void Watch(Event& event, std::string label) {
    // The label is copied, since the handler outlives this call. The trailing pack takes whatever
    // else a signal passes.
    subscriptions_ +=
        event.Subscribe([=, this](const std::string& party, auto&&...) { seen_.push_back(label + " " + party); });
  }

  /// Answers what was seen while the message was applied.
  std::vector<std::string> Send(const FBBreakoutPartiesChangedRequest& request) {
    client_.Host.Deliver(request);
    client_.Engine.RunFrames();
    // Empties the list for the next message. Events raised between two calls, such as by a `Join`,
    // count towards the later one.
    return std::exchange(seen_, {});
  }

  std::vector<std::string> seen_;
  TestClient client_;
  PartyCache& cache_ = client_.Resolve<PartyCache>();
  LocalUserDataManager& local_ = client_.Resolve<LocalUserDataManager>();
  // Declared last and so destroyed first: the handlers write to `seen_` and must go before it
  // does.
  Subscriptions subscriptions_;
};

TEST_F(Parties, ChangesCountOnlyInAnOpenSpaceAndRaiseTheirEventsInOrder) {
  Watch(cache_.OnBeforeUpdateParticipants, "before");
  Watch(cache_.OnUpdateParticipants, "members");
  Watch(cache_.OnUpdateSpaces, "space");
  Watch(cache_.OnUpdatePrivacyMode, "privacy");
  Watch(cache_.OnUpdateActivity, "activity");
  Watch(cache_.OnUpdateRemoveParty, "remove");
  Watch(cache_.OnUpdateComplete, "done");
  // No space is open yet, so the party is ignored, but the host still gets its response.
  EXPECT_THAT(Send({.Added = {Party("a", {"ann"})}}), IsEmpty());
  EXPECT_EQ(client_.Host.Sent<FBBreakoutPartiesChangedResponse>().size(), 1U);

  client_.Join("Clubs_Large");
  // Party a was not stored before, yet a change works for it like an addition. Changes are applied
  // before removals, and removing the unknown b still raises both of its events.
  EXPECT_THAT(
      Send({.Removed = {"b"}, .Changed = {Party("a", {"ann", "bo", "ann"})}}),
      ElementsAre("before a", "members a", "space a", "privacy a", "activity a", "done a", "remove b", "done b"));
  // The second ann is dropped. A separator follows each participant, the last one too.
  EXPECT_EQ(cache_.GetPartiesInfo(),
            "spaces:\n{a : Clubs_Large}\nparticipants:\n{a : [ann, bo, ]}\npartyMode:\n{a : Unlocked}\nactivity:\n{a : "
            "None}");

  client_.Join("Forest_Large");
  // `Clear` raises the removal without `OnUpdateComplete`.
  EXPECT_THAT(seen_, ElementsAre("remove a"));
  EXPECT_EQ(cache_.TryGetUsersParty("ann"), nullptr);
}

TEST_F(Parties, ActivitiesWithoutADetailsTableStillReachTheCache) {
  client_.Join("Clubs_Large");
  const auto party = [](const std::string& id, const std::string& fields) {
    return "{party_id:{uuidString:'" + id +
           "'},space_instance_id:{uuidString:'Clubs_Large'},participants:[],guest_participants:[]," + fields + "}";
  };
  const std::string json =
      "{payload_type:space_breakout_parties_changed_Request,associated_request_id:{uuidString:'parties'},"
      "payload:{removed:[],changed:[],added:[" +
      party("booth", "activity:{activity_type:Photobooth}") + "," + party("video", "activity:{activity_type:Youtube}") +
      "," + party("game", "selected_game:{game_id:{uuidString:'chess'}},activity:{activity_type:Game}") + "," +
      party("bare", "activity:{activity_type:Game}") + "]}}";
  testing_support::RecordingHost::Deliver(schemas::EnvelopeFromJson(json));
  client_.Engine.RunFrames();
  // Comes before the lookups, since a party that fails to decode would show up here as an error.
  ASSERT_EQ(client_.Host.Sent<FBErrorResponse>().size(), 0u);
  const auto answer = client_.Host.Sent<FBBreakoutPartiesChangedResponse>();
  ASSERT_EQ(answer.size(), 1u);
  EXPECT_EQ(answer.at(0).Id, "parties");
  EXPECT_EQ(answer.at(0).Payload.Result, ResultCode::OK);
  const auto type_of = [&](const char* id) { return core::Require(cache_.TryGetPartyActivity(id), id).ActivityType; };
  EXPECT_EQ(type_of("booth"), ActivityType::Photobooth);
  EXPECT_EQ(type_of("video"), ActivityType::Youtube);
  // The game's id comes from `selected_game`; the activity itself names only its type.
  EXPECT_EQ(core::Require(cache_.TryGetPartyActivity("game"), "game").GameActivityDetails.value().Game.GameId,
            FBID("chess"));
  EXPECT_EQ(type_of("bare"), ActivityType::Game);
}

/// A table without fields, for a party that lacks what it requires.
struct Bare {
  void ToFlatBuffer(TableWriter&) const {}
};

TEST_F(Parties, AChangeThatDoesNotDecodeIsAnsweredOnceThoughTwoFeaturesHearIt) {
  client_.Join("Clubs_Large");
  client_.Host.Clear();
  const auto added = [](TableWriter& request) { request.Write(/*added*/ 6, std::vector<Bare>{{}}); };
  testing_support::RecordingHost::Deliver(
      MessageEnvelope::Write(FBBreakoutPartiesChangedRequest::kPayload, MessageType::Request, added, "parties"));
  client_.Engine.RunFrames();
  const auto errors = client_.Host.Sent<FBErrorResponse>();
  // The cache's update system and `PlayerDataSyncSystem` both subscribe to this request, but the
  // host must get a single error under the request's id.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors.at(0).Id, "parties");
  EXPECT_EQ(errors.at(0).Payload.Reason,
            "OutOfRangeError: The message has no value for party_id in tandemere.v1.space.BreakoutParty");
  EXPECT_THAT(client_.Host.Sent<FBBreakoutPartiesChangedResponse>(), IsEmpty());
}

TEST_F(Parties, TheLocalUsersPartyFollowsTheCache) {
  client_.Join("Clubs_Large");
  Watch(local_.OnLocalUserJoinedParty, "joined");
  // Reads the id from the manager, so `left a` also proves that `PartyID` still names the old
  // party during the event.
  subscriptions_ +=
      local_.OnLocalUserLeftParty.Subscribe([this](const auto&) { seen_.push_back("left " + local_.PartyID()); });

  EXPECT_THAT(Send({.Added = {Party("a", {"me"}), Party("b", {"bo"})}}), ElementsAre("joined a"));
  EXPECT_THAT(Send({.Removed = {"b"}, .Changed = {Party("a", {"bo", "me"})}}), IsEmpty());
  // Both a and b now list the account. The latest update wins, although `TryGetUsersParty` would
  // still answer a.
  EXPECT_THAT(Send({.Added = {Party("b", {"me"})}}), ElementsAre("left a", "joined b"));
  // Leaving b does not fall back to a, which still lists the account.
  EXPECT_THAT(Send({.Changed = {Party("b", {})}}), ElementsAre("left b"));
  // The addition is applied before the removal, so c is joined and left within one message.
  EXPECT_THAT(Send({.Removed = {"c"}, .Added = {Party("c", {"me"})}}), ElementsAre("joined c", "left c"));
  EXPECT_EQ(local_.PartyID(), "");
}

TEST_F(Parties, APartyAnnouncedBeforeTheAccountIsKnownIsJoinedWithItsSpace) {
  client_.Handshake();
  // Delivers the request by hand instead of calling `Join`, to stop while the account id is still
  // empty.
  client_.Host.Deliver(client_.JoinRequest("Clubs_Large"));
  client_.Engine.RunFrames();
  ASSERT_EQ(local_.LocalAccountID(), "");
  cache_.UpdateParticipants("a", {"me"});
  cache_.UpdateSpaces("a", "Clubs_Large");
  ASSERT_EQ(local_.PartyID(), "");
  EXPECT_TRUE(client_.RunUntil([this] { return local_.PartyID() == "a"; }));
}

TEST_F(Parties, AnAccountIdOfMoreThanSixtyCharactersIsRefused) {
  local_.SetAccountID(std::string(60, 'a'));
  // One character over the limit: the call changes nothing and the earlier id stays.
  local_.SetAccountID(std::string(61, 'b'));
  EXPECT_EQ(local_.LocalAccountID(), std::string(60, 'a'));
}

}  // namespace
}  // namespace tandemere::client
