#include "client/Avatars/LocalUserDataManager/LocalUserDataManager.h"
#include "client/Session/MapDefinition.h"
#include "client/Session/Realtime/RealtimeSessionManager.h"
#include "client/Session/SimSessionManager.h"
#include "client/Session/Tests/SessionFixture.h"
#include "platform/runner/SimRunner.h"
#include "tests/sessions/TestDevice.h"

namespace tandemere::client {
namespace {

using namespace std::chrono_literals;
using testing_support::TestDevice;

class Session : public SessionFixture {
 protected:
  SimSessionManager& session_ = client_.Resolve<SimSessionManager>();
  RealtimeSessionManager& net_ = client_.Resolve<RealtimeSessionManager>();

  bool RunUntilAsksForToken() {
    return client_.RunUntil([this] { return net_.IsAwaitingKestryToken; });
  }
};

TEST_F(Session, AJoinIsAnsweredOnceItsMapHasLoadedAndARepeatAtOnce) {
  bool loaded_when_joined = false;
  const Subscription joined = session_.OnJoinedSpace.Subscribe([&](const auto&) {
    loaded_when_joined = client_.MapScene().IsLoaded() && client_.Host.Sent<FBJoinSpaceResponse>().empty();
  });
  client_.Network.SetConditions({.RoundTrip = 150ms, .Jitter = 30ms, .LossPercent = 5});
  net_.RoomPrefix = "dev-";
  client_.Handshake();
  Ask("a");
  client_.Engine.RunFor(5);
  std::vector<int> kinds;
  for (const auto& bytes : client_.Host.Envelopes())
    kinds.push_back(static_cast<int>(MessageEnvelope(bytes).PayloadType()));
  std::erase_if(kinds, [](int kind) { return kind != 12 && kind != 65 && kind != 72 && kind != 73; });
  EXPECT_THAT(kinds, ElementsAre(65, 73, 73, 72, 12, 65));
  EXPECT_THAT(Told(0), ElementsAre("a Connecting", "a: OK", "a Connected"));
  EXPECT_TRUE(loaded_when_joined);
  EXPECT_EQ(net_.CurrentRoom()->Name, "dev-a");
  EXPECT_EQ(net_.CurrentRoom()->Options.PlayerTtl, 60000);

  client_.Handshake();
  Ask("a");
  EXPECT_THAT(Told(0.1), ElementsAre("a: OK"));
  EXPECT_THAT(Told(3), IsEmpty());
  EXPECT_THAT(log_.Failures(), IsEmpty());
}

/// Requests that reach the client in one frame, each answered once, so that the host ends where it asked to be last.
struct Intake {
  const char* Name;
  /// Whether the client has joined a space and logged out before, or has had no configuration yet.
  bool AfterALogout;
  /// Request ids with their spaces; a logout has no space.
  std::vector<std::pair<std::string, std::optional<std::string>>> Requests;
  std::vector<std::string> Told;
};

class Intakes : public SessionFixture, public ::testing::WithParamInterface<Intake> {};

TEST_P(Intakes, AnswerEveryJoinOnceAndServeTheNewest) {
  const Intake& intake = GetParam();
  if (intake.AfterALogout) {
    Enter("x");
    client_.Host.Deliver(FBLogoutEvent());
    ASSERT_THAT(Told(1), ElementsAre("- Idle"));
  }
  for (const auto& [id, space] : intake.Requests) {
    if (space) {
      client_.Host.Deliver(RequestFor(*space), id);
    } else {
      client_.Host.Deliver(FBLogoutEvent(), id);
    }
  }
  if (!intake.AfterALogout) client_.Handshake();
  EXPECT_THAT(Told(5), ::testing::ElementsAreArray(intake.Told));
  EXPECT_EQ(client_.Resolve<SimSessionManager>().CurrentSpaceInstanceID(), intake.Requests.back().second);
}

INSTANTIATE_TEST_SUITE_P(
    Session, Intakes,
    ::testing::Values(
        Intake{"ThreeSpaces",
               false,
               {{"a", "a"}, {"b", "b"}, {"c", "c"}},
               {"a: Canceled", "b: Canceled", "c Connecting", "c: OK", "c Connected"}},
        Intake{"TheHeadAgain",
               false,
               {{"a1", "a"}, {"b", "b"}, {"a2", "a"}},
               {"a1: Canceled", "b: Canceled", "a Connecting", "a2: OK", "a Connected"}},
        Intake{"TheOnlyOneAgain",
               false,
               {{"a1", "a"}, {"a2", "a"}},
               {"a1: Canceled", "a Connecting", "a2: OK", "a Connected"}},
        Intake{"AJoinThenALogout", false, {{"a", "a"}, {"out", std::nullopt}}, {"a: Canceled", "- Idle"}},
        Intake{"AfterALogoutAJoinThenALogout", true, {{"b", "b"}, {"out", std::nullopt}}, {"b: Canceled", "- Idle"}},
        Intake{"AfterALogoutALogoutThenAJoin",
               true,
               {{"out", std::nullopt}, {"b", "b"}},
               {"b Connecting", "b: OK", "b Connected"}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(Session, ANewerJoinInterruptsOnlyTheRoomStep) {
  client_.Handshake();
  Ask("a");
  EXPECT_THAT(Told(0.3), ElementsAre("a Connecting"));
  Ask("b");
  EXPECT_THAT(Told(1.5), ElementsAre("a: OK", "a Connected", "b Connecting"));

  // By now the request for room b is with the service.
  ASSERT_TRUE(client_.RunUntil([this] { return net_.Client().State() == realtime::ClientState::JoiningRoom; }));
  Ask("c");
  EXPECT_THAT(Told(5), ElementsAre("b: Canceled", "c Connecting", "c: OK", "c Connected"));
  EXPECT_EQ(net_.CurrentRoomId(), "c");
}

TEST_F(Session, BadIdsAreRefusedAndLeaveTheJoinedSpaceAlone) {
  Enter("a");
  FBJoinSpaceRequest request = RequestFor("b");
  request.AccountId = std::string(37, 'x');
  client_.Host.Deliver(request, "b");
  EXPECT_THAT(Told(1), ElementsAre("b: Unknown"));
  EXPECT_EQ(client_.Resolve<LocalUserDataManager>().LocalAccountID(), client_.kAccount);

  for (const FBID& map : {FBID("nowhere"), FBID()}) {
    const std::string space = "to-" + map.Value.value_or("");
    request = RequestFor(space);
    request.MapId = map;
    client_.Host.Deliver(request, space);
    EXPECT_THAT(Told(1), ElementsAre(space + ": MapNotFound", space + " Failed"));
    EXPECT_EQ(error_, "No map with ID '" + map.Value.value_or("") + "' was found.");
  }
  EXPECT_EQ(session_.CurrentSpaceInstanceID(), "a");
  EXPECT_TRUE(net_.IsInRoom());
}

TEST_F(Session, ALostRoomIsJoinedAgainWithoutASecondAnswer) {
  Enter("a");
  std::vector<SimSessionManager::SpaceId> left;
  const Subscription leaving = session_.OnLeftSpace.Subscribe([&](const auto& space) { left.push_back(space); });
  client_.Console("realtime.sim-connection-loss 12");
  client_.Engine.RunFor(25);
  std::vector<SimulationState> states;
  for (const auto& event : client_.Host.Sent<FBSimulationStateChangedEvent>())
    states.push_back(event.Payload.SimulationState);
  EXPECT_THAT(states, ElementsAre(SimulationState::Stalling, SimulationState::Idle, SimulationState::Running));
  EXPECT_THAT(Told(0), ElementsAre("a Connecting", "a Connected"));
  client_.StartService();
  EXPECT_THAT(Told(15), ElementsAre("a Connecting", "a Connected"));
  session_.TEST_API_LeaveSpace();
  EXPECT_THAT(Told(5), ElementsAre("a Connecting", "a Connected"));

  Ask("b");
  EXPECT_THAT(Told(3), ElementsAre("b Connecting", "b: OK", "b Connected"));
  client_.Host.Deliver(FBLogoutEvent());
  EXPECT_THAT(Told(1), ElementsAre("- Idle"));
  EXPECT_THAT(left, ElementsAre("a", "a", "a", "a", "b", std::nullopt));
  EXPECT_EQ(runner::SimRunner::Default(), nullptr);
}

TEST_F(Session, WithoutAServiceTheSecondFailureIsAnswered) {
  client_.StopService();
  client_.Handshake();
  Ask("a");
  EXPECT_THAT(Told(15), ElementsAre("a Connecting"));
  EXPECT_THAT(Told(15), ElementsAre("a: Unknown", "a Failed"));
  EXPECT_EQ(error_, "Unknown Connecting to net took more than 20 attempts. Aborting.");
  EXPECT_EQ(session_.CurrentSpaceInstanceID(), std::nullopt);

  client_.StartService();
  Ask("a");
  EXPECT_THAT(Told(15), ElementsAre("a Connecting", "a: OK", "a Connected"));
}

TEST_F(Session, AFullRoomIsAnsweredJoinRoomFailed) {
  Enter("a");
  TestDevice& occupant = client_.AddPeer("bo");
  occupant.Leave();
  occupant.Setup.Room = {.Name = "full", .Options = {.MaxPlayers = 1}};
  client_.Engine.RunFor(1);
  occupant.Join();
  ASSERT_TRUE(client_.RunUntil([&] { return occupant.IsPlaying(); }));
  Ask("full");
  EXPECT_THAT(Told(30), ElementsAre("full Connecting", "full: JoinRoomFailed", "full Failed"));
  EXPECT_EQ(error_, "JoinRoomFailed JoinOrCreateRoomAsync failed after 20 attempts. Aborting.");
}

TEST_F(Session, AnyTokenResultButOKFailsTheConnect) {
  client_.Handshake(true);
  Ask("a");
  for (const ResultCode result : {ResultCode::Error, static_cast<ResultCode>(7)}) {
    ASSERT_TRUE(RunUntilAsksForToken());
    client_.Host.Deliver(FBKestryTokenResponse{result, "token"}, "any id");
    client_.Engine.RunFrames();
  }
  EXPECT_THAT(Told(1), ElementsAre("a Connecting", "a: Unknown", "a Failed"));
  EXPECT_EQ(error_, "Unknown Kestry token response was an error");
}

TEST_F(Session, ANewerJoinOrALogoutEndsTheWaitForTheToken) {
  client_.Handshake(true);
  Ask("a");
  ASSERT_TRUE(RunUntilAsksForToken());
  Ask("b");
  EXPECT_THAT(Told(1), ElementsAre("a Connecting", "a: Canceled", "b Connecting"));
  EXPECT_TRUE(net_.IsAwaitingKestryToken);
  client_.Host.Deliver(FBLogoutEvent());
  EXPECT_THAT(Told(1), ElementsAre("b: Canceled", "- Idle"));
  EXPECT_FALSE(net_.IsAwaitingKestryToken);
}

TEST_F(Session, AHostThatNeverSendsTheTokenFailsTheJoinAndASlowOneIsWaitedFor) {
  client_.Handshake(true);
  Ask("a");
  ASSERT_TRUE(RunUntilAsksForToken());
  client_.Engine.RunFor(14.9);
  EXPECT_TRUE(net_.IsAwaitingKestryToken);
  // The first time-out is tried again, like any first failure, and the second answered.
  client_.Engine.RunFor(1);
  EXPECT_EQ(client_.Host.Sent<FBKestryTokenRequest>().size(), 2u);
  EXPECT_THAT(Told(0), ElementsAre("a Connecting"));
  EXPECT_THAT(Told(15), ElementsAre("a: Unknown", "a Failed"));
  EXPECT_EQ(error_, "Unknown Kestry token response took more than 15s. Aborting.");

  // An answer just inside the limit still counts.
  Ask("b");
  for (int attempt = 0; attempt < 2; ++attempt) {
    ASSERT_TRUE(RunUntilAsksForToken());
    client_.Engine.RunFor(14.5);
    client_.Host.Deliver(FBKestryTokenResponse{ResultCode::Error});
  }
  EXPECT_THAT(Told(1), ElementsAre("b Connecting", "b: Unknown", "b Failed"));
  EXPECT_EQ(error_, "Unknown Kestry token response was an error");
}

TEST_F(Session, AConnectionDroppedBeforeTheMasterIsDialledAgainAtOnce) {
  client_.Network.SetConditions({.RoundTrip = 150ms});
  client_.Handshake();
  Ask("a");
  ASSERT_TRUE(client_.RunUntil([this] { return net_.Client().State() == realtime::ClientState::Connecting; }));
  // Once the service has taken the call, a restart drops it before the welcome.
  client_.Engine.RunFor(0.1);
  client_.StartService();
  EXPECT_THAT(Told(3), ElementsAre("a Connecting", "a: OK", "a Connected"));
}

TEST_F(Session, AOnceFailedJoinIsCancelledOnceHoweverSoonANewerOneFollows) {
  client_.Handshake(true);
  // From before the failure until the retry is queued.
  for (int frames = 0; frames < 5; ++frames) {
    const std::string space = Format("after-{0}", frames);
    Ask(space);
    ASSERT_TRUE(RunUntilAsksForToken());
    client_.Host.Deliver(FBKestryTokenResponse{ResultCode::Error});
    client_.Engine.RunFrames(frames);
    client_.Host.Deliver(FBLogoutEvent());
    EXPECT_THAT(Told(1), ElementsAre(space + " Connecting", space + ": Canceled", "- Idle"));
  }
}

TEST_F(Session, AnExceptionInAStepIsAnsweredAndLaterJoinsWork) {
  const auto fail = [](const auto&) { throw InvalidOperationError("Boom."); };
  client_.Handshake();
  Subscription failing = client_.Resolve<LocalUserDataManager>().OnLocalAccountIDSet.Subscribe(fail);
  Ask("a");
  EXPECT_THAT(Told(1), ElementsAre("a: Unknown"));

  failing = session_.OnJoinedSpace.Subscribe(fail);
  Ask("b");
  EXPECT_THAT(Told(3), ElementsAre("b Connecting", "b: Unknown", "b Failed"));
  EXPECT_EQ(error_, "Unknown Boom.");

  failing = session_.OnLeftSpace.Subscribe(fail);
  Ask("c");
  EXPECT_THAT(Told(3), ElementsAre("c Connecting", "c: OK", "c Connected"));
  client_.Host.Deliver(FBLogoutEvent());
  EXPECT_THAT(Told(1), ElementsAre("- Idle"));
}

TEST_F(Session, ALeaveThatNeverEndsFailsTheNextJoinButNotALogout) {
  Enter("a");
  const Subscription stuck =
      client_.Resolve<runner::SimCallbackDispatcher>().Subscribe<runner::SceneUnloadBeginCallback>(
          [](auto& callback) { callback.Operation = SceneOperation(); });
  Ask("b");
  EXPECT_THAT(Told(16), ElementsAre("b Connecting", "b: Unknown", "b Failed"));
  EXPECT_EQ(error_, "Unknown SimRunner took more than 15s to shutdown. Aborting.");
  client_.Host.Deliver(FBLogoutEvent());
  EXPECT_THAT(Told(16), ElementsAre("- Idle"));
}

TEST_F(Session, AStaleRunnerIsShutDownAndTheJoinTriedAgain) {
  runner::SimRunner::StartGame("stale", {client_.Map("Home_Room").RuntimeConfig});
  client_.Handshake();
  Ask("a");
  EXPECT_THAT(Told(6), ElementsAre("a Connecting", "a: OK", "a Connected"));
  EXPECT_TRUE(log_.Contains("Expected 0 ActiveRunners but got 1"));
  EXPECT_EQ(runner::SimRunner::Default()->Id(), client_.kAccount);
}

TEST_F(Session, AMapWhoseSceneDoesNotLoadIsNotJoined) {
  Scenes& scenes = client_.Engine->GetScenes();
  const Subscription broken = client_.Engine->At(Stage::Input, [&scenes] {
    if (Scene* map = scenes.Find("Clubs_Large")) scenes.UnloadNow(*map);
  });
  client_.Handshake();
  Ask("a");
  EXPECT_THAT(Told(6), ElementsAre("a Connecting", "a: Unknown", "a Failed"));
}

TEST_F(Session, AControllerMapIsLeftEvenWhenTheGameNeverConfirmsIt) {
  Enter("a", "TD2Template");
  client_.Console("realtime.sim-connection-loss 4");
  Ask("b");
  client_.Engine.RunFor(2.9);
  EXPECT_NE(runner::SimRunner::Default(), nullptr);
  client_.Engine.RunFor(0.4);
  EXPECT_EQ(runner::SimRunner::Default(), nullptr);
  EXPECT_THAT(Told(15), ElementsAre("b Connecting", "b: OK", "b Connected"));
}

TEST(SSMRequest, APartyOutranksAFriendAndCountsOnlyInOpenSpaces) {
  const auto spawn = [](SpaceType type, std::optional<FBID> party, std::optional<FBID> pal) {
    const SSMRequest request(FBJoinSpaceRequest{.FriendId = pal, .PartyId = party, .Type = type}, std::nullopt);
    return Format("{0} {1}", request.SpawnParameters.SpawnType, request.SpawnParameters.TargetID);
  };
  EXPECT_EQ(spawn(SpaceType::Open, "party", "pal"), "NearParty party");
  EXPECT_EQ(spawn(SpaceType::Home, "party", "pal"), "Entrypoint party");
  EXPECT_EQ(spawn(SpaceType::Home, {}, "pal"), "NearUser pal");
  EXPECT_EQ(spawn(SpaceType::Open, {}, {}), "Entrypoint ");
}

}  // namespace
}  // namespace tandemere::client
