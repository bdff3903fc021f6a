/*
 * Plays the walk game over a simulated bad link and checks what devices predict, what they later
 * hold as verified, and which events they deliver. Most tests let the harness run TestDevices for
 * a while, then compare their Predicted and Verified frames or the events that WalkRoom collected
 * from them. The cancellation test steps a client and session of its own beside the room, and the
 * last test runs a session without any room. The expected numbers rest on 60 ticks a second and a
 * walker that moves 1 per tick.
 */
#include <numeric>

#include "platform/lockstep/session/Tests/WalkRoom.h"

namespace tandemere::lockstep {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using Prediction = WalkRoom;
using Commands = WalkRoom;

std::vector<int> ValuesOf(const std::vector<Heard>& events) {
  std::vector<int> values;
  values.reserve(events.size());
  for (const Heard& event : events) values.push_back(event.Value);
  return values;
}

TEST_F(Prediction, ShowsOwnInputEarlyAndOthersOnceItIsConfirmed) {
  TestDevice& ada = AddPlaying("ada");
  TestDevice& bo = AddPlaying("bo");
  ada.Input = WalkInput({1, 0});
  // The limit equals the link's round trip, so she has to move before her input can be confirmed.
  // The next two checks rely on this: her verified walker and bo's view of her still stand at 0.
  ASSERT_TRUE(room_.RunUntil([&] { return WalkerOf(ada.Predicted(), ada.Player()).X > 0; }, 150ms));
  EXPECT_EQ(WalkerOf(ada.Verified(), ada.Player()).X, 0);
  EXPECT_EQ(WalkerOf(bo.Predicted(), ada.Player()).X, 0);

  room_.Run(1s);
  ada.Input = WalkInput({0, 0});
  room_.Run(2s);
  const FP walked = WalkerOf(ada.Verified(), ada.Player()).X;
  EXPECT_TRUE(walked > 60 && walked < 75) << walked;
  EXPECT_EQ(WalkerOf(ada.Predicted(), ada.Player()).X, walked);
  EXPECT_EQ(WalkerOf(bo.Predicted(), ada.Player()).X, walked) << "the guess that she walks on is taken back";
  EXPECT_EQ(room_.FindDisagreement(), "");
}

TEST_F(Prediction, OnABadLinkStaysShallowSmoothAndRightAboutItsOwnPlayer) {
  TestDevice& ada = AddPlaying("ada");
  int frames = 0;
  int depth = 0;
  int wrong_guesses = 0;
  std::map<int, FP> guessed;
  ada.Playing = [&](TestDevice&) {
    const int tick = ada.Predicted().Number;
    // At 30 frames and 60 ticks a second a frame advances 2 ticks, give or take one for clock
    // adjustments. A step of 0 would be a freeze. The first frame has no predecessor, so it takes
    // the 2 as given.
    const int step = guessed.empty() ? 2 : tick - guessed.rbegin()->first;
    EXPECT_TRUE(step >= 1 && step <= 3) << step;
    EXPECT_EQ(ada.Game().Frames().PredictedPrevious->Number, tick - 1);
    EXPECT_FALSE(ada.Session().IsStalling());

    // A guess is stored once, when its tick is first shown, so that a later resimulation cannot
    // hide a wrong one. Ticks that ended no frame have no entry and are not compared.
    guessed[tick] = WalkerOf(ada.Predicted(), ada.Player()).X;
    if (const auto guess = guessed.find(ada.Verified().Number); guess != guessed.end()) {
      wrong_guesses += guess->second != WalkerOf(ada.Verified(), ada.Player()).X;
    }
    depth += tick - ada.Verified().Number;
    // The direction changes every 15 frames: frames 1 to 14 stand, 15 to 29 walk, 30 to 44 stand.
    // With a constant input a repeated one would match the lost one, and no guess could be wrong.
    ada.Input = WalkInput({++frames / 15 % 2, 0});
  };
  room_.Run(60s);
  RecordProperty("mean depth", std::to_string(1.0 * depth / frames));
  RecordProperty("wrong guesses", wrong_guesses);
  // The mean lead may be 12 ticks, or 200 ms. The 60 s hold about 1800 frames, which allows about
  // 36 wrong guesses.
  EXPECT_LE(depth, 12 * frames);
  EXPECT_LE(wrong_guesses, frames / 50);
}

TEST_F(Prediction, PollsOnceAFrameSoAHeldButtonDoesNotFlicker) {
  for (const int frames_per_second : {20, 30, 120}) {
    SCOPED_TRACE(frames_per_second);
    TestDevice& device = AddPlaying(std::to_string(frames_per_second), frames_per_second);
    device.Polls = 0;
    device.Input = WalkInput({}, true);
    room_.Run(2s);
    // In 2 s, 20 or 30 frames a second give about 40 or 60 polls for 120 ticks. At 120 frames a
    // second the ticks set the limit, so about 120 polls are expected and not 240.
    EXPECT_NEAR(device.Polls, 2 * std::min(frames_per_second, kTicksPerSecond), 4);
    EXPECT_EQ(WalkerOf(device.Verified(), device.Player()).Presses, 1);
  }
}

TEST_F(Prediction, AShortLossStallsOnlyItsVictimWhoseInputIsRepeated) {
  TestDevice& ada = AddPlaying("ada");
  TestDevice& bo = AddPlaying("bo");
  ada.Input = WalkInput({1, 0});
  room_.Run(1s);

  ada.Client().SimulateConnectionLoss(true);
  const int tick = bo.Verified().Number;
  const FP position = WalkerOf(bo.Verified(), ada.Player()).X;
  room_.Run(5s);
  EXPECT_TRUE(ada.Session().IsStalling());
  EXPECT_EQ(ada.Predicted().Number - ada.Verified().Number, SessionConfig().MaxPrediction);
  EXPECT_FALSE(bo.Session().IsStalling());
  EXPECT_NEAR(bo.Verified().Number - tick, 300, 10);
  // The equality is exact: each tick confirmed without ada's packets uses her last input again,
  // which is a step of 1.
  EXPECT_EQ(WalkerOf(bo.Verified(), ada.Player()).X - position, bo.Verified().Number - tick);

  ada.Client().SimulateConnectionLoss(false);
  room_.Run(2s);
  EXPECT_FALSE(ada.Session().IsStalling());
  EXPECT_NEAR(ada.Verified().Number, bo.Verified().Number, 10);
  EXPECT_EQ(room_.FindDisagreement(), "");
}

TEST_F(Prediction, ALongLossDisconnectsAndTheDepartedSlotStandsStill) {
  TestDevice& ada = AddPlaying("ada");
  TestDevice& bo = AddPlaying("bo");
  ada.Input = WalkInput({1, 0}, true);
  room_.Run(1s);
  room_.SetPartitioned(ada, true);
  ASSERT_TRUE(room_.RunUntil([&] { return !HeardBy(bo, WalkEventId::Disconnected).empty(); }, 11s));
  // This is a copy, because the frame moves on during the next second. The button was held when
  // the link broke, so finding it released shows that a departed slot no longer repeats its last
  // input.
  const Walker stopped = WalkerOf(bo.Verified(), ada.Player());

  room_.Run(1s);
  EXPECT_EQ(ada.LastDisconnect, realtime::DisconnectCause::Timeout);
  EXPECT_TRUE(ada.Session().IsStalling());
  EXPECT_FALSE(stopped.IsPressed);
  EXPECT_EQ(WalkerOf(bo.Predicted(), ada.Player()).X, stopped.X);
}

TEST_F(Commands, ArriveOnceAndInOrderOneATick) {
  TestDevice& ada = AddPlaying("ada");
  TestDevice& bo = AddPlaying("bo");
  std::vector<int> values(300);
  std::iota(values.begin(), values.end(), 0);
  for (const int value : values) ASSERT_TRUE(ada.Game().SendCommand(ShoutCommand(value)));
  room_.Run(10s);

  // The reference stays valid through the later HeardBy calls, since std::map does not move its
  // entries when it gains new ones.
  const std::vector<Heard>& shouts = HeardBy(bo, WalkEventId::Shout);
  EXPECT_EQ(ValuesOf(shouts), values);
  EXPECT_EQ(std::ranges::adjacent_find(shouts, {}, &Heard::Tick), shouts.end());
  EXPECT_EQ(HeardBy(ada, WalkEventId::Shout), shouts);
  // AssumeInputsOf fills in no commands, so bo does not predict ada's shouts. These events come
  // from verified ticks, once each.
  EXPECT_EQ(HeardBy(bo, WalkEventId::PredictedShout), shouts);
}

TEST_F(Commands, APredictedEventComesEarlyAndAgainOnlyIfItsTickChanges) {
  room_.Network().SetConditions({.RoundTrip = 150ms});
  TestDevice& ada = AddPlaying("ada");
  ada.Game().SendCommand(ShoutCommand(1));
  ASSERT_TRUE(room_.RunUntil([&] { return !HeardBy(ada, WalkEventId::PredictedShout).empty(); }));
  EXPECT_THAT(HeardBy(ada, WalkEventId::Shout), IsEmpty());
  room_.Run(1s);
  EXPECT_EQ(HeardBy(ada, WalkEventId::PredictedShout), HeardBy(ada, WalkEventId::Shout));

  ada.Client().SimulateConnectionLoss(true);
  ada.Game().SendCommand(ShoutCommand(2));
  room_.Run(100ms);
  ada.Client().SimulateConnectionLoss(false);
  room_.Run(1s);
  const std::vector<Heard>& predicted = HeardBy(ada, WalkEventId::PredictedShout);
  EXPECT_THAT(ValuesOf(HeardBy(ada, WalkEventId::Shout)), ElementsAre(1, 2));
  // The first command accounts for 1 predicted event. The second missed its tick while the link
  // was down and was predicted again for a later one, which makes at least 3 in all.
  EXPECT_GT(predicted.size(), 2);
  EXPECT_EQ(std::ranges::count(predicted, HeardBy(ada, WalkEventId::Shout).back()), 1);
}

/// The ticks of the predicted events that a session took back, and of those that it confirmed.
struct Verdicts final : SessionCallbacks {
  void OnEventCanceled(SimGame&, const EventKey& key) override { Canceled.push_back(key.Tick); }
  void OnEventConfirmed(SimGame&, const EventKey& key) override { Confirmed.push_back(key.Tick); }

  std::vector<int> Canceled;
  std::vector<int> Confirmed;
};

TEST_F(Commands, APredictedEventIsCanceledForEachTickThatItsCommandMissed) {
  room_.Network().SetConditions({.RoundTrip = 150ms});
  TestDevice& ada = AddPlaying("ada");
  realtime::RealtimeClient client(room_.Network());
  Verdicts verdicts;
  std::unique_ptr<Session> session;
  // The harness does not drive this client, so each step serves it by hand: network first, then
  // client, then session. A run of 100 ms makes 4 such steps.
  const auto run = [&](realtime::Time duration) {
    for (; duration > 0s; duration -= 25ms) {
      room_.Run(25ms);
      client.Service();
      if (session) session->Update(25ms);
    }
  };
  client.ConnectUsingSettings(room_.Setup.App);
  run(1s);
  ASSERT_TRUE(client.JoinOrCreateRoom(room_.Setup.Room));
  run(1s);
  session = Session::StartOnline(game_.Assets, game_.Config, verdicts, client);
  run(3s);

  client.SimulateConnectionLoss(true);
  ASSERT_TRUE(session->Game().SendCommand(ShoutCommand(1)));
  run(100ms);
  client.SimulateConnectionLoss(false);
  run(1s);
  const int tick = HeardBy(ada, WalkEventId::Shout).at(0).Tick;
  EXPECT_THAT(verdicts.Confirmed, ElementsAre(tick));
  EXPECT_THAT(verdicts.Canceled, testing::AllOf(testing::Not(IsEmpty()), testing::Each(testing::Lt(tick))));
}

TEST_F(Commands, SentJustBeforeShutdownAreConfirmedBeforeTheDisconnect) {
  TestDevice& ada = AddPlaying("ada");
  for (int round = 0; round < 30; ++round) {
    TestDevice& bo = AddPlaying("bo");
    bo.Game().SendCommand(ShoutCommand(round));
    // 34 ms is just over one frame at 30 a second. With the Disconnect in every third round, all
    // combinations occur: round 0 has both, 1 neither, 2 only the extra frame, 3 only the
    // Disconnect.
    if (round % 2 == 0) room_.Run(34ms);
    bo.Leave();
    if (round % 3 == 0) bo.Client().Disconnect();
    room_.Run(2s);
    ASSERT_EQ(HeardBy(ada, WalkEventId::Shout).size(), round + 1);
    ASSERT_EQ(HeardBy(ada, WalkEventId::Disconnected).size(), round + 1);
    EXPECT_LT(HeardBy(ada, WalkEventId::Shout).back().Tick, HeardBy(ada, WalkEventId::Disconnected).back().Tick);
    room_.Remove(bo);
  }
}

TEST_F(Commands, UnregisteredOrUnreadableOnesAreDroppedWithOnlyAWarning) {
  struct ForeignCommand final : Command {};
  TestDevice& ada = AddPlaying("ada");
  TestDevice& bo = AddPlaying("bo");
  EXPECT_FALSE(ada.Game().SendCommand(ForeignCommand()));
  EXPECT_TRUE(log_.Contains("not registered"));
  ada.Game().SendCommand(GarbledCommand());
  ada.Game().SendCommand(ShoutCommand(7));
  room_.Run(2s);
  EXPECT_THAT(ValuesOf(HeardBy(bo, WalkEventId::Shout)), ElementsAre(7));
  EXPECT_THAT(log_.Failures(), IsEmpty());
  EXPECT_EQ(room_.FindDisagreement(), "");
}

/// Holds the button the way the client's input provider does: it is cleared by each poll.
struct LocalPlayer final : SessionCallbacks {
  Bytes PollInput(SimGame&) override { return WalkInput({1, 0}, std::exchange(Button, false)); }
  void OnGameStarted(SimGame& game) override { game.SendPlayerData(WalkPlayer("ada")); }
  void OnEvent(const EventBase& event) override {
    Events.push_back(WalkEventId(event.Id));
    // Thrown after the event is recorded, so each of the 4 expected events is listed and also
    // leaves a failure in the log, while the session carries on.
    throw std::runtime_error("A handler failed");
  }
  void OnEventConfirmed(SimGame&, const EventKey&) override { ++Confirmations; }

  bool Button = false;
  std::vector<WalkEventId> Events;
  int Confirmations = 0;
};

TEST(LocalSession, VerifiesEveryTickAtOnceAndResumesFromASnapshot) {
  LogCapture log;
  const WalkGame game;
  LocalPlayer player;
  const auto session = Session::StartLocal(game.Assets, game.Config, player);
  for (int frame = 0; frame < 20; ++frame) {
    player.Button = true;
    // 50 ms are 3 ticks, so 20 updates make 60. The poll clears the button, so Presses stays at 1
    // only if one poll serves all 3 ticks of an update.
    session->Update(50ms);
    if (frame == 0) session->Game().SendCommand(ShoutCommand(1));
  }
  // 4 ms are 0.24 of a tick, too little to advance a frame, so they show only in the interpolation
  // factor.
  session->Update(4ms);

  const GameFrames& frames = session->Game().Frames();
  const PlayerRef self = session->Game().GetLocalPlayers()[0];
  EXPECT_EQ(frames.Verified->Number, 60);
  EXPECT_EQ(WalkerOf(*frames.Predicted, self).X, 60);
  EXPECT_EQ(WalkerOf(*frames.PredictedPrevious, self).X, 59);
  EXPECT_EQ(WalkerOf(*frames.Verified, self).Presses, 1);
  EXPECT_NEAR(session->Game().InterpolationFactor().Raw, 0.24 * 65536, 10);
  EXPECT_THAT(player.Events, ElementsAre(WalkEventId::Connected, WalkEventId::DataSet, WalkEventId::PredictedShout,
                                         WalkEventId::Shout));
  EXPECT_EQ(player.Confirmations, 1);
  EXPECT_EQ(log.Failures().size(), 4);

  // The snapshot holds tick 60 with the walker at 60, and one update adds 3. Sharing the player is
  // possible because its events were checked before this.
  const auto resumed = Session::StartLocal(game.Assets, game.Config, player, frames.Verified->Snapshot());
  resumed->Update(50ms);
  EXPECT_EQ(WalkerOf(*resumed->Game().Frames().Verified, self).X, 63);
}

}  // namespace
}  // namespace tandemere::lockstep
