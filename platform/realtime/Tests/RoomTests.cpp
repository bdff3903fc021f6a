/*
 * Plays clients against a service inside one process, on a network whose clock moves only when
 * `Run` advances it. A request returns at once whether the client accepted it, and its outcome is
 * heard only after a later `Run`. `Heard` empties the list it returns, so an expectation covers
 * just what came since the last one, in order. The final test does without the fixture and uses
 * real time, a service thread and UDP.
 */
#include "platform/realtime/Tests/ServiceFixture.h"
#include "platform/realtime/service/RealtimeService.h"

namespace tandemere::realtime {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using Rooms = ServiceFixture;
using Connections = ServiceFixture;

TEST_F(Rooms, AClientJoinsLeavesAndJoinsAgain) {
  Caller& ada = Add("ada");
  EXPECT_FALSE(ada.JoinOrCreateRoom({"plaza"}));
  ASSERT_TRUE(ada.ConnectUsingSettings(app_));
  EXPECT_FALSE(ada.ConnectUsingSettings(app_));
  Run(400ms);
  EXPECT_THAT(ada.Heard(), ElementsAre("connected", "master"));
  EXPECT_FALSE(ada.LeaveRoom());

  ASSERT_TRUE(ada.JoinOrCreateRoom({"plaza"}));
  // The first request has moved her to joining, and a request is taken only at the master.
  EXPECT_FALSE(ada.JoinOrCreateRoom({"plaza"}));
  Run(200ms);
  EXPECT_THAT(ada.Heard(), ElementsAre("created", "joined"));
  EXPECT_EQ(ada.CurrentRoom()->Name, "plaza");

  ASSERT_TRUE(ada.LeaveRoom());
  EXPECT_THAT(ada.Heard(), IsEmpty()) << "callbacks wait for the service call";
  // She is out of the room, but the service has yet to confirm it, so she is not back at the
  // master.
  EXPECT_FALSE(ada.JoinOrCreateRoom({"forest"}));
  Run(200ms);
  EXPECT_THAT(ada.Heard(), ElementsAre("left", "master"));
  EXPECT_EQ(ada.CurrentRoom(), nullptr);
  EXPECT_EQ(service_->RoomCount(), 0);

  ASSERT_TRUE(ada.JoinOrCreateRoom({"forest"}));
  Run(200ms);
  EXPECT_THAT(ada.Heard(), ElementsAre("created", "joined"));
}

TEST_F(Rooms, AreKeptApartByAppVersionAndNameAndKeepTheirCreatorsOptions) {
  const RoomOptions options{.MaxPlayers = 5, .PlayerTtl = 60000, .IsVisible = false};
  AddInRoom("ada", {"plaza", options});
  // Bo asks with default options and gets those that Ada created the room with.
  EXPECT_EQ(AddInRoom("bo", {"plaza"}).CurrentRoom()->Options, options);
  EXPECT_EQ(service_->RoomCount(), 1);

  AddInRoom("cy", {"forest"});
  // Settings are read at connecting, so this affects only callers added from here on. The four
  // rooms are plaza and forest in version 1, plaza in version 2 and plaza in the other app.
  app_.AppVersion = "2";
  AddInRoom("di", {"plaza"});
  app_.AppId = "other";
  AddInRoom("ed", {"plaza"});
  EXPECT_EQ(service_->RoomCount(), 4);
}

TEST_F(Rooms, RefuseTheSixtyFifthPlayerButNotSomeoneWhoHasASeat) {
  Caller& first = AddInRoom("user 0", {"plaza"});
  for (int user = 1; user < 64; ++user) AddInRoom("user " + std::to_string(user), {"plaza"});

  Caller& late = AddAtMaster("late");
  late.JoinOrCreateRoom({"plaza"});
  Run(200ms);
  EXPECT_THAT(late.Heard(), ElementsAre("not joined 1: The room is full."));
  EXPECT_EQ(late.State(), ClientState::AtMaster);

  // The same user id gets its own seat back although all 64 are taken, and the older connection is
  // ended.
  AddInRoom("user 0", {"plaza"});
  EXPECT_THAT(first.Heard(), ElementsAre("disconnected: Replaced"));
}

TEST_F(Rooms, RefuseJoinersWhenClosedAndCreatorsWithoutAName) {
  AddInRoom("ada", {"home", {.IsOpen = false}});
  Caller& bo = AddAtMaster("bo");
  for (const char* name : {"home", ""}) {
    // The client accepts both requests, even the empty name; it is the service that refuses. Each
    // refusal returns Bo to the master, so the next request can go out.
    EXPECT_TRUE(bo.JoinOrCreateRoom({name}));
    Run(200ms);
  }
  EXPECT_THAT(bo.Heard(),
              ElementsAre("not joined 2: The room is closed.", "not created 3: The room's name is empty or too long."));
}

TEST_F(Rooms, HoldALostPlayersSeatForTheTimeToLiveAndALeaversNotAtAll) {
  const Room room{"duo", {.MaxPlayers = 2, .PlayerTtl = 5000}};
  AddInRoom("ada", room);
  Caller& cy = AddAtMaster("cy");
  // A refused Cy stays at the master and can try again.
  const auto cy_gets_in = [&] {
    cy.JoinOrCreateRoom(room);
    Run(200ms);
    return cy.CurrentRoom() != nullptr;
  };

  AddInRoom("bo", room).Disconnect();
  Run(3s);
  EXPECT_FALSE(cy_gets_in());
  // Bo's return renews his seat. The second loss comes about 3.8 s after the first, so 4 s later a
  // time counted from the first loss would be long over, yet the seat is still held. Cy gets in
  // only once 5 s have passed since the second.
  AddInRoom("bo", room).Disconnect();
  Run(4s);
  EXPECT_FALSE(cy_gets_in());
  Run(1s);
  EXPECT_TRUE(cy_gets_in());

  cy.LeaveRoom();
  // Di fits in well within the 5 s, which shows that leaving frees the seat; `AddInRoom` itself
  // checks that she joined.
  AddInRoom("di", room);
}

TEST_F(Rooms, OutliveTheirLastPlayerByTheirTimeToLive) {
  AddInRoom("ada", {"plaza", {.EmptyRoomTtl = 2000}}).LeaveRoom();
  // The service hears of the leaving about half a round trip late, so the room should end near
  // 2,050 ms: after this check at 1,900 ms and before the one at 2,200 ms.
  Run(1900ms);
  EXPECT_EQ(service_->RoomCount(), 1);
  Run(300ms);
  EXPECT_EQ(service_->RoomCount(), 0);
}

TEST_F(Connections, DisconnectingIsIdempotentAndKeepsTheUserId) {
  Caller& ada = AddInRoom("ada", {"plaza"});
  ada.Disconnect();
  ada.Disconnect();
  EXPECT_THAT(ada.Heard(), IsEmpty());
  EXPECT_EQ(ada.UserId(), "ada");

  // At once, while the old connection is still closing.
  ASSERT_TRUE(ada.ConnectUsingSettings(app_));
  Run(400ms);
  EXPECT_THAT(ada.Heard(), ElementsAre("disconnected: ByClientLogic", "connected", "master"));
  EXPECT_EQ(service_->ConnectionCount(), 1);
}

TEST_F(Connections, SurviveAShortLossAndTimeOutOnBothSidesAfterALongOne) {
  Caller& ada = AddInRoom("ada", {"plaza"});
  ada.SimulateConnectionLoss(true);
  Run(8s);
  ada.SimulateConnectionLoss(false);
  Run(30s);
  EXPECT_THAT(ada.Heard(), IsEmpty());

  ada.SimulateConnectionLoss(true);
  Run(10500ms);
  EXPECT_THAT(ada.Heard(), ElementsAre("disconnected: Timeout"));
  // The client's farewell is lost on the cut link, so the service must have noticed the silence by
  // itself.
  EXPECT_EQ(service_->ConnectionCount(), 0);
}

TEST_F(Connections, RoomLeftIsRaisedEvenWhenTheServiceCannotBeReached) {
  Caller& ada = AddInRoom("ada", {"plaza"});
  ada.SimulateConnectionLoss(true);
  ada.LeaveRoom();
  Run(100ms);
  // No "master" follows, as that waits for the service's answer.
  EXPECT_THAT(ada.Heard(), ElementsAre("left"));
}

TEST_F(Connections, EndWithTheServiceAndFailWithoutOne) {
  Caller& ada = AddInRoom("ada", {"plaza"});
  service_.reset();
  Run(100ms);
  EXPECT_THAT(ada.Heard(), ElementsAre("disconnected: ServiceStopped"));

  ada.ConnectUsingSettings(app_);
  Run(10100ms);
  // Nothing ever answered this attempt, hence another cause than a time-out.
  EXPECT_THAT(ada.Heard(), ElementsAre("disconnected: ServiceUnreachable"));
}

TEST(ServiceOnAThread, IsReachedByNameOverUdpAndKeepsItsPortToItself) {
  // Port 0 lets the system pick a free port, which `ListeningOn` then tells.
  const auto service = ServiceThread::TryStart({.Listen = {.Port = 0}});
  ASSERT_NE(service, nullptr);
  EXPECT_EQ(ServiceThread::TryStart({.Listen = service->ListeningOn()}), nullptr);

  UdpNetwork network;
  Caller ada(network, "ada");
  ada.ConnectUsingSettings({.Service = {"localhost", service->ListeningOn().Port}});
  // A failed attempt also leaves this state, so the loop ends either way and the expectation below
  // tells which it was.
  while (ada.State() == ClientState::Connecting) {
    ada.Service();
    std::this_thread::sleep_for(1ms);
  }
  EXPECT_THAT(ada.Heard(), ElementsAre("connected", "master"));
}

}  // namespace
}  // namespace tandemere::realtime
