/*
 * Plays whole sessions between client processes and a real service: joining, meeting in every map,
 * losing the connection, logging out, falling out of sync and being refused. The helpers take the
 * messages that a client sends its host in the order a join produces them, so a test can later
 * claim that nothing is left over. Most tests share a fixture with one service and one client,
 * Ana, that has already shaken hands; others start further processes. What avatars do is polled,
 * as it reaches each client at its own time.
 */
#include <gmock/gmock.h>

#include <csignal>

#include "client/Avatars/UserCache/FlatBuffers/UserUpdateMessages.h"
#include "client/KestryBridge/FlatBuffers/Analytics/FBRequestAnalyticEvent.h"
#include "client/KestryBridge/FlatBuffers/BridgeMessages.h"
#include "client/Session/FlatBuffers/SessionMessages.h"
#include "client/Space/PointOfInterest/FlatBuffers/PositionMessages.h"
#include "platform/core/Files.h"
#include "platform/core/Format.h"
#include "platform/crash/ReportStore.h"
#include "platform/realtime/protocol/Sealing.h"
#include "tests/harness/HostProcess.h"
#include "tests/harness/ServiceProcess.h"
#include "tests/sessions/TestTokens.h"

// The failures that take the session's 20 s of retries to show are in client/Session/Tests, on a manual clock.
namespace tandemere::testing_support {
namespace {

using namespace client;
using core::Format;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::MatchesRegex;
using ::testing::Not;
using ::testing::Pair;
using Places = std::map<std::string, FBVector3>;

// The maps are numbered from 1 to this, and the numbers go into the MapId that JoinOf builds.
constexpr int kMapCount = 7;

FBJoinSpaceRequest JoinOf(const std::string& account, const std::string& space, int map_number = 1) {
  // The number fills the last place of the id, so it must be a single digit: 3 gives an id that
  // ends in 0003. No participants are listed, which is why names are sent separately by Name.
  return {.InstanceId = space,
          .MapId = Format("00000000-0000-4000-8000-00000000000{0}", map_number),
          .AccountId = account,
          .Type = SpaceType::Open};
}

void AwaitState(HostProcess& host, ConnectionState state) {
  // Takes the very next status change and requires it to be this one. An unexpected state in
  // between fails the test, unlike in the overload for simulation states, which skips ahead to a
  // match.
  EXPECT_EQ(host.Await<FBConnectionStatusChanged>().ConnectionState, state);
}

void AwaitState(HostProcess& host, SimulationState state) {
  host.Await<FBSimulationStateChangedEvent>([state](const auto& event) { return event.SimulationState == state; });
}

void AwaitAnalytics(HostProcess& host, const std::string& name) {
  // Events with other names are passed over, but the one that is found must report "ok".
  const auto event = host.Await<FBRequestAnalyticEvent>([&](const auto& it) { return it.Name == name; });
  EXPECT_THAT(event.Properties, Contains(AnalyticProperty("result", "ok")));
}

void AwaitJoin(HostProcess& host) {
  // Must be the next status change, so earlier ones have to be taken before a new join is awaited.
  AwaitState(host, ConnectionState::Connecting);
  AwaitAnalytics(host, "realTimeConnected");
  AwaitAnalytics(host, "joinedRoom");
  AwaitState(host, SimulationState::Running);
  // Takes the answer to the join, so that a later look at untaken answers finds only additional
  // ones.
  EXPECT_EQ(host.Await<FBJoinSpaceResponse>().Result, JoinSpaceResult::OK);
  AwaitState(host, ConnectionState::Connected);
}

void Name(HostProcess& host, const std::string& account) {
  // The account doubles as the display name. Nothing waits for an answer here.
  host.Send(FBUpdateDisplayNameRequest{{{account, account}}});
}

Places PlacesOn(HostProcess& host) {
  // Sorted by account, which lets AreAlike compare two clients' views entry by entry.
  Places places;
  for (const FBTuvletPosition& player :
       host.Ask<FBGetTuvletPositionsResponse>(FBGetTuvletPositionsRequest()).Positions) {
    places[player.AccountId.ToString()] = player.Position;
  }
  return places;
}

bool AreAlike(const Places& one, const Places& other) {
  // Views of different sizes are unlike. Otherwise the accounts must match and each pair lie less
  // than 0.05 apart: offsets of 0.03 on two axes give about 0.042 and pass, 0.04 on two give about
  // 0.057 and fail.
  return std::ranges::equal(one, other, [](const auto& a, const auto& b) {
    return a.first == b.first &&
           std::hypot(a.second.X - b.second.X, a.second.Y - b.second.Y, a.second.Z - b.second.Z) < 0.05f;
  });
}

/// For conditions that ask a host, which paces the loop.
bool Eventually(const std::function<bool()>& condition) {
  const auto deadline = Deadline(HostProcess::kPatienceSeconds);
  while (std::chrono::steady_clock::now() < deadline) {
    if (condition()) return true;
  }
  return false;
}

class Session : public ::testing::Test {
 protected:
  // Runs for each test, so Ana can send a join at once.
  Session() { ana_.Handshake(); }

  void JoinAsAna() {
    ana_.Send(JoinOf("ana", "plaza"));
    AwaitJoin(ana_);
  }

  // Optional so that a test can replace the service while Ana's client keeps running. The order of
  // these three matters: the address comes from the service and Ana needs the address.
  std::optional<ServiceProcess> service_{std::in_place};
  // A copy that outlives the first service, so that a restarted one can listen at the same place.
  const std::string address_ = service_->Address();
  HostProcess ana_{{.Service = address_}};
};

TEST_F(Session, TwoClientsMeetInEveryMapAndSeeEachOtherLeave) {
  HostProcess bo({.Service = address_});
  bo.Handshake();
  // Ana's first join is sent ahead of the loop. In later rounds the AwaitJoin inside it takes the
  // join that she sent at the end of the round before.
  ana_.Send(JoinOf("ana", "space 1"));
  for (int map = 1; map <= kMapCount; ++map) {
    SCOPED_TRACE(map);
    bo.Send(JoinOf("bo", Format("space {0}", map), map));
    AwaitJoin(ana_);
    AwaitJoin(bo);
    Name(ana_, "ana");
    Name(bo, "bo");
    EXPECT_TRUE(Eventually([&] {
      const Places places = PlacesOn(ana_);
      return places.size() == 2 && AreAlike(places, PlacesOn(bo));
    }));

    // She moves on first and Bo stays to see her go. The map wraps round: 3 leads to 4 and 7 back
    // to 1, so the last round sends her to "space 8" on map 1.
    ana_.Send(JoinOf("ana", Format("space {0}", map + 1), map % kMapCount + 1));
    EXPECT_TRUE(Eventually([&] { return !PlacesOn(bo).contains("ana"); }));
  }
  EXPECT_EQ(bo.Finish(), 0);
}

TEST_F(Session, OfThreeJoinsBeforeTheHandshakeTwoAreCancelled) {
  HostProcess early({.Service = address_});
  // Each request carries its space as its id, so the three answers can be told apart. Only the
  // last one wins.
  for (const char* space : {"a", "b", "c"}) early.Send(JoinOf("bo", space), space);
  early.Handshake();
  std::vector<JoinSpaceResult> results;
  for (const char* space : {"a", "b", "c"}) {
    results.push_back(early.AwaitAnswer(space, FBJoinSpaceResponse::kPayload).As<FBJoinSpaceResponse>().Result);
  }
  EXPECT_THAT(results, ElementsAre(JoinSpaceResult::Canceled, JoinSpaceResult::Canceled, JoinSpaceResult::OK));
}

TEST_F(Session, ItOutlastsAShortLossARestartOfTheServiceAndALogout) {
  JoinAsAna();
  ana_.Command("console realtime.sim-connection-loss 1.5");
  AwaitState(ana_, SimulationState::Stalling);
  AwaitState(ana_, SimulationState::Running);

  // A service that stops says goodbye; one that is killed is missed once the keep-alive time-out has passed.
  for (const int signal : {SIGTERM, SIGKILL}) {
    SCOPED_TRACE(signal);
    service_->Process().Signal(signal);
    // The old process must be gone before the new one listens at the same address.
    service_->Process().Wait(HostProcess::kPatienceSeconds);
    service_.emplace(ServiceProcess::Options{.Listen = address_});
    // These are the next two status changes, so a client that gave up in between, with Failed or
    // Idle, would not pass.
    AwaitState(ana_, ConnectionState::Connecting);
    AwaitState(ana_, ConnectionState::Connected);
  }
  ana_.Sync();
  // The answer to the first join was taken in JoinAsAna. Reconnecting must not produce another.
  EXPECT_THAT(ana_.Untaken(FBJoinSpaceResponse::kPayload), IsEmpty());

  ana_.Send(FBLogoutEvent());
  AwaitState(ana_, ConnectionState::Idle);
  // The same process joins again without a second handshake.
  JoinAsAna();
}

TEST_F(Session, AForcedDesyncIsReportedAndDumped) {
  HostProcess bo({.Service = address_});
  bo.Handshake();
  bo.Send(JoinOf("bo", "plaza"));
  JoinAsAna();
  // Both must be in the simulation before it is forced apart.
  ASSERT_TRUE(Eventually([&] { return PlacesOn(ana_).size() == 2; }));
  ana_.Command("console session.force-desync");
  EXPECT_EQ(ana_.Await<FBSpaceDesyncEvent>().SpaceInstanceId, FBID("plaza"));
  ana_.AwaitLog("DESYNC FRAME DUMP");
  // Ana's client has to catch up before its files are listed.
  ana_.Sync();
  EXPECT_THAT(core::ListFiles(ana_.DataFolder()), Contains(MatchesRegex("plaza-ana-[0-9]+.json")));

  // Errors in the log make reports too.
  const crash::ReportStore store(core::JoinPath(ana_.DataFolder(), "CrashReports"));
  std::vector<crash::StoredReport> desyncs;
  for (const std::string& id : store.Ids()) desyncs.push_back(store.Read(id));
  // Keeps only the reports whose message is "desync", so that exactly one can be demanded below.
  std::erase_if(desyncs,
                [](const auto& it) { return core::Node::Parse(it.Json, "report")["message"].AsText() != "desync"; });
  ASSERT_EQ(desyncs.size(), 1u);
  EXPECT_EQ(core::Node::Parse(desyncs[0].Json, "report")["attributes"]["spaceInstanceId"].AsText(), "plaza");
  // One attachment, named like the dump in the data folder, and not empty.
  EXPECT_THAT(desyncs[0].Attachments, ElementsAre(Pair(MatchesRegex("plaza-ana-[0-9]+.json"), Not(IsEmpty()))));
}

TEST_F(Session, TheDesktopClientJoinsByItselfAndAppearsInAControllerMap) {
  // Declared before the process, so the folder is removed only after the client that writes to it
  // is gone.
  const TemporaryFolder data;
  ChildProcess desktop("tandemere", {"-service", address_, "-mode", "td2", "-account", "desk"},
                       {{"SDL_VIDEODRIVER", "offscreen"}, {"XDG_DATA_HOME", data.Path()}});
  ana_.Send(FBSetSimAppConfigRequest{"tandemere-predev"});
  // The desktop client is told a mode and an account but no space. The two meet only if it picks
  // this same space by itself.
  ana_.Send(JoinOf("ana", "TD2Template", 5));
  AwaitJoin(ana_);
  EXPECT_TRUE(Eventually([&] { return PlacesOn(ana_).contains("desk"); })) << desktop.Errors().Text();
  // The client must treat the signal as a request to end and exit with 0, not die of it.
  desktop.Signal(SIGTERM);
  EXPECT_EQ(desktop.Wait(HostProcess::kPatienceSeconds), 0);
}

// Starts a service of its own, because token checks need keys that the fixture's service is not
// given.
TEST(Authentication, OnlyTheAccountOfTheTokenGetsIn) {
  const std::string secret = "a secret that only this test knows";
  const realtime::ServiceKey key = realtime::ServiceKey::Generate();
  ServiceProcess service(
      {.Variables = {{"TANDEMERE_TOKEN_KEY", secret}, {"TANDEMERE_SERVICE_SECRET_KEY", key.SecretText()}}});
  // Made out to "ana" and signed with the key that the service knows. The host keeps this one
  // token for both joins.
  const std::string token = MakeToken("ana", secret);
  HostProcess host({.Service = service.Address(),
                    .Variables = {{"TANDEMERE_TOKEN", token}, {"TANDEMERE_SERVICE_PUBLIC_KEY", key.PublicText()}}});
  host.Send(FBSetEngineConfigRequest{BuildType::Prod});
  host.Send(FBSetSimAppConfigRequest{"app", true});

  // The token does not belong to this account, so the join must be refused.
  const auto refusal = host.Ask<FBJoinSpaceResponse>(JoinOf("mallory", "plaza"));
  EXPECT_EQ(refusal.Result, JoinSpaceResult::Unknown);
  EXPECT_THAT(*refusal.ErrorMessage, ::testing::StartsWith("Unknown Custom authentication failed with message: "));
  // Asking for the answer leaves other messages in place, so the two status changes can still be
  // taken afterwards.
  AwaitState(host, ConnectionState::Connecting);
  AwaitState(host, ConnectionState::Failed);

  // A refusal must not spoil the client: the same process gets in once the account matches its
  // token.
  EXPECT_EQ(host.Ask<FBJoinSpaceResponse>(JoinOf("ana", "plaza")).Result, JoinSpaceResult::OK);
  // Both answers were taken by the two Asks, so neither join may have been answered twice.
  EXPECT_THAT(host.Untaken(FBJoinSpaceResponse::kPayload), IsEmpty());
  EXPECT_THAT(host.Log(), Not(::testing::HasSubstr(token)));
}

}  // namespace
}  // namespace tandemere::testing_support
