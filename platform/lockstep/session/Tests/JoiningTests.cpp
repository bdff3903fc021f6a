/*
 * Plays out how devices get into a game that others may already be running, and what becomes of
 * slots, records and snapshots when players vanish, misbehave or diverge. Devices run real
 * sessions, while `BadDonor` speaks to the service through a bare realtime client, so that it can
 * answer wrongly. The order of joining matters in many tests, as it decides the slots and whose
 * turn it is to provide a snapshot.
 */
#include "platform/lockstep/session/Tests/WalkRoom.h"
#include "tests/sessions/TestTokens.h"

namespace tandemere::lockstep {
namespace {

using testing::IsEmpty;

using Joining = WalkRoom;
using Checksums = WalkRoom;

/// A player that keeps its slot alive and answers requests for a snapshot with rubbish, or not at all.
class BadDonor final : private realtime::GameListener, private realtime::RealtimeCallbacks {
 public:
  // Registers itself before connecting, so that no callback is missed. `client_` is declared last
  // and therefore destroyed first, while the members its callbacks use still exist.
  BadDonor(SessionHarness& room, bool answers) : room_(room), answers_(answers), client_(room.Network()) {
    client_.AddCallbackTarget(*this);
    client_.ConnectUsingSettings(room.Setup.App);
  }

  // The condition is never met, so this lasts for the whole `duration`; it is there to service the
  // client at each check. Under a plain `room_.Run` nothing services this client and it falls
  // silent.
  void Run(realtime::Time duration) {
    room_.RunUntil(
        [this] {
          client_.Service();
          return false;
        },
        duration);
  }

  int Requests = 0;

 private:
  // Being connected leads to joining, joining to starting the game, and the `GameStarted` that
  // comes back brings the id that the input below must carry.
  void OnConnectedToMaster() override { client_.JoinOrCreateRoom(room_.Setup.Room); }
  void OnRoomJoined() override { client_.StartGame(*this, RuntimeConfig::ToByteArray(*room_.Setup.Config)); }

  void Receive(realtime::GameStarted message) override { game_id_ = message.GameId; }
  // Sending in answer to each batch keeps the input going without a timer.
  void Receive(realtime::TickBatch) override { client_.Send(realtime::InputSamples{game_id_, {}}); }
  void Receive(realtime::SnapshotWanted message) override {
    ++Requests;
    // The tick is the one asked for, so only the contents can give the snapshot away.
    if (answers_) client_.Send(realtime::Snapshot{message.Tick, Bytes(100, 0x5a)});
  }
  void Receive(realtime::Snapshot) override {}
  void Receive(realtime::ChecksumMismatch) override {}
  void OnRoomLost() override {}

  SessionHarness& room_;
  bool answers_;
  uint32_t game_id_ = 0;
  realtime::RealtimeClient client_;
};

TEST_F(Joining, TheFirstStarterHasSlotZeroAndItsConfigurationAndWorldReachALateJoiner) {
  game_.Config.Seed = 11;
  TestDevice& ada = AddPlaying("ada");
  ada.Input = WalkInput({0, 1});
  room_.Run(5s);
  // Bo offers another seed, so the 11 he sees below can only have come from Ada's game.
  game_.Config.Seed = 22;
  TestDevice& bo = AddPlaying("bo");

  EXPECT_EQ(ada.Player().Slot(), 0);
  EXPECT_EQ(bo.Player().Slot(), 1);
  EXPECT_EQ(bo.Game().Config()->Seed, 11);
  EXPECT_EQ(ada.Resyncs, 0);
  EXPECT_EQ(bo.Resyncs, 1);
  EXPECT_GT(WalkerOf(bo.Verified(), ada.Player()).Z, 400);
  EXPECT_EQ(AccountOf(bo, 0), "ada");
  EXPECT_EQ(AccountOf(ada, 1), "bo");
  EXPECT_EQ(HeardBy(ada, WalkEventId::DataSet).size(), 2);
  // Ada's record reached Bo inside the snapshot, which raises no event; he hears only of his own.
  EXPECT_EQ(HeardBy(bo, WalkEventId::DataSet).size(), 1);
  EXPECT_EQ(room_.FindDisagreement(), "");
}

TEST_F(Joining, SomeoneElseIsAskedWhenThePlayerWhoWasAskedGoes) {
  for (const bool says_goodbye : {true, false}) {
    SCOPED_TRACE(says_goodbye);
    // A room of its own gives each pass a fresh game. The devices of the first pass still exist in
    // the second, which is why only Ada and Cy are compared at the end.
    room_.Setup.Room.Name = says_goodbye ? "leaves" : "vanishes";
    // Players take turns: Ada sends Bo his snapshot, so Bo is asked for Cy's.
    TestDevice& ada = AddPlaying("ada");
    TestDevice& bo = AddPlaying("bo");
    TestDevice& cy = Add("cy");
    ASSERT_TRUE(room_.RunUntil([&] { return cy.Client().CurrentRoom(); }));
    room_.SetPartitioned(bo, true);
    room_.Run(1s);
    // Cy still waiting after a second shows that it really was Bo who was asked.
    ASSERT_FALSE(cy.IsPlaying());
    // In the first pass the service can learn of the leave once the link is back. In the second
    // the link stays cut, and only Bo's silence tells that he is gone.
    if (says_goodbye) {
      bo.Leave();
      room_.SetPartitioned(bo, false);
    }
    ASSERT_TRUE(room_.RunUntil([&] { return cy.IsPlaying(); }, 2s));
    room_.Run(2s);
    EXPECT_EQ(AccountOf(cy, 0), "ada");
    EXPECT_EQ(FindDisagreement({&ada, &cy}), "");
  }
}

TEST_F(Joining, TheGameBeginsAnewInTimeWhenItsLastPlayerHasDiedUnnoticed) {
  game_.Config.Seed = 11;
  room_.Remove(AddPlaying("ada"));
  game_.Config.Seed = 22;
  TestDevice& bo = Add("bo");
  TestDevice& cy = Add("cy");
  // Nine seconds stay below the default `StartTimeout` of ten, so the new game must come before a
  // waiting session would give up.
  ASSERT_TRUE(room_.RunUntil([&] { return bo.IsPlaying() && cy.IsPlaying(); }, 9s));
  room_.Run(2s);
  // Either may be the first to start, so the slots are 0 and 1 in any order.
  EXPECT_EQ(bo.Player().Slot() + cy.Player().Slot(), 1);
  EXPECT_EQ(bo.Game().Config()->Seed, 22);
  EXPECT_EQ(room_.FindDisagreement(), "");
}

TEST_F(Joining, ACorruptSnapshotIsRefusedAndAnotherPlayersTaken) {
  TestDevice& ada = AddPlaying("ada");
  BadDonor mallory(room_, true);
  mallory.Run(2s);
  TestDevice& bo = Add("bo");
  mallory.Run(4s);
  // Ada has already provided Mallory's snapshot, so it is Mallory's turn when Bo joins. Exactly
  // one request shows that Mallory was asked, and not again after the refusal.
  EXPECT_EQ(mallory.Requests, 1);
  ASSERT_TRUE(bo.IsPlaying());
  EXPECT_EQ(FindDisagreement({&ada, &bo}), "");
}

TEST_F(Joining, APlayerWhoWithholdsTheSnapshotCannotKeepOthersOut) {
  // Mallory is alone in the game, so there is no other player to ask for a snapshot.
  BadDonor mallory(room_, false);
  mallory.Run(2s);
  TestDevice& bo = Add("bo");
  mallory.Run(9s);
  EXPECT_EQ(mallory.Requests, 1);
  EXPECT_TRUE(bo.IsPlaying());
}

TEST_F(Joining, AReconnectReplacesTheOldSlotWhichDisconnectsBeforeTheNewRecordArrives) {
  TestDevice& ada = AddPlaying("ada");
  TestDevice& old_phone = AddPlaying("bo");
  room_.SetPartitioned(old_phone, true);
  TestDevice& new_phone = Add("bo");
  ASSERT_TRUE(room_.RunUntil([&] { return new_phone.IsPlaying(); }, 2s));
  room_.Run(1s);

  ASSERT_EQ(HeardBy(ada, WalkEventId::Disconnected).size(), 1);
  // Ada's own record, that of the old phone and that of the new one, which is why index 2 is
  // compared below.
  ASSERT_EQ(HeardBy(ada, WalkEventId::DataSet).size(), 3);
  EXPECT_LT(HeardBy(ada, WalkEventId::Disconnected)[0].Tick, HeardBy(ada, WalkEventId::DataSet)[2].Tick);
}

TEST_F(Joining, ANewcomerDoesNotInheritTheRecordOfItsSlot) {
  TestDevice& ada = AddPlaying("ada");
  AddPlaying("bo").Leave();
  room_.Run(1s);
  // Cy sends no record here, so an account found in slot 1 could only be the one Bo left behind.
  TestDevice& cy = room_.Add("cy");
  room_.Run(3s);
  EXPECT_EQ(cy.Player().Slot(), 1);
  EXPECT_EQ(AccountOf(ada, 1), "none");
}

TEST_F(Joining, FailsAndLeavesOnAConfigurationThatIsNotTheGamesOrWhenNothingAnswers) {
  TestDevice& cut_off = Add("ada");
  cut_off.Setup.Tuning.StartTimeout = 3s;
  ASSERT_TRUE(room_.RunUntil([&] { return cut_off.Client().CurrentRoom(); }));
  room_.SetPartitioned(cut_off, true);
  // Just over the three seconds set above and far below the default of ten, so the shorter timeout
  // must have counted.
  room_.Run(3100ms);
  EXPECT_EQ(cut_off.Session().State(), SessionState::Failed);

  game_.Config.Map = {};
  // In a new room Bo is the first to start, so it is his configuration, now without a map, that
  // counts.
  room_.Setup.Room.Name = "nowhere";
  TestDevice& lost = Add("bo");
  room_.Run(3s);
  EXPECT_EQ(lost.Session().State(), SessionState::Failed);
  // The failed session has left the room but not closed the client's connection.
  EXPECT_EQ(lost.Client().State(), realtime::ClientState::AtMaster);
}

class AuthenticatedRoom : public WalkRoom {
 protected:
  AuthenticatedRoom() : WalkRoom({.Keys = realtime::AuthenticationKeys{"secret", realtime::ServiceKey::Generate()}}) {}
};

TEST_F(AuthenticatedRoom, DropsARecordThatClaimsAnotherAccount) {
  TestDevice& ada = Add("ada");
  TestDevice& mallory = Add("mallory");
  for (TestDevice* device : {&ada, &mallory}) UseToken(device->Client(), MakeToken(device->UserId(), "secret"));
  ASSERT_TRUE(room_.RunUntilAllPlay());
  mallory.Game().SendPlayerData(WalkPlayer("ada"));
  room_.Run(3s);
  // The refused record must leave Mallory's earlier one in place, not clear the slot.
  EXPECT_EQ(AccountOf(ada, mallory.Player().Slot()), "mallory");
  EXPECT_EQ(room_.FindDisagreement(), "");
}

TEST_F(Joining, WithoutAuthenticationAnyAccountGoes) {
  TestDevice& ada = AddPlaying("ada");
  ada.Game().SendPlayerData(WalkPlayer("someone else"));
  room_.Run(1s);
  EXPECT_EQ(AccountOf(ada, 0), "someone else");
}

TEST_F(Checksums, ADivergedPlayerIsToldOnceWithItsFrameAndTheMajorityIsNot) {
  TestDevice& ada = AddPlaying("ada");
  TestDevice& bo = AddPlaying("bo");
  TestDevice& cy = AddPlaying("cy");
  cy.Game().SendCommand(DivergeCommand());
  room_.Run(10s);

  EXPECT_THAT(ada.ChecksumErrors, IsEmpty());
  EXPECT_THAT(bo.ChecksumErrors, IsEmpty());
  ASSERT_EQ(cy.ChecksumErrors.size(), 1);
  const ChecksumError& error = cy.ChecksumErrors[0];
  EXPECT_NE(cy.Checksums.at(error.Tick), ada.Checksums.at(error.Tick));
  // The checksum 60 ticks earlier still agreed, so the error names the first one that differs: for
  // an error at tick 180, tick 120 matches.
  EXPECT_EQ(cy.Checksums.at(error.Tick - 60), ada.Checksums.at(error.Tick - 60));
  EXPECT_EQ(error.DumpTick, error.Tick);
  EXPECT_EQ(error.Checksums.size(), 3);
  EXPECT_THAT(error.FrameDump, testing::HasSubstr("X: 1000"));
  EXPECT_NE(room_.FindDisagreement(), "");

  // It would be Cy's turn to send a snapshot.
  TestDevice& di = AddPlaying("di");
  // Agreement with Ada shows that Di's world wasn't taken from Cy, whose frame has diverged.
  EXPECT_EQ(FindDisagreement({&ada, &di}), "");
}

TEST_F(Checksums, WithoutAMajorityEveryoneIsTold) {
  TestDevice& ada = AddPlaying("ada");
  TestDevice& bo = AddPlaying("bo");
  bo.Game().SendCommand(DivergeCommand());
  room_.Run(10s);
  // One against one leaves no telling who is wrong, so Ada gets the error too, though the command
  // was Bo's.
  EXPECT_EQ(ada.ChecksumErrors.size(), 1);
  EXPECT_EQ(bo.ChecksumErrors.size(), 1);
}

}  // namespace
}  // namespace tandemere::lockstep
