/*
 * Drives the backpack from outside, by host messages, taps, console lines and peers' commands, and
 * checks what can be seen and heard at the players' views. Most tests use the plaza of
 * BackpackFixture with "me" and "bo"; the last one runs without a game. The waits are part of the
 * checks: Tap, Select and Send already let 0.15 s pass, and the Seconds after them aim at a
 * certain phase of an effect. The fixture fails any test that leaves a failure in log_, so a test
 * that provokes one must clear it.
 */
#include <set>

#include "client/Play/Backpack/Tests/BackpackFixture.h"
#include "platform/core/Numeric.h"
#include "platform/engine/ui/Controls.h"
#include "platform/engine/ui/Label.h"
#include "simulation/model/commands/GeneralCommands.h"
#include "simulation/model/components/PlayerComponents.h"

namespace tandemere::client {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class Backpack : public BackpackFixture {
 protected:
  // Needs at least one answer of that type to have been sent.
  template <class Response>
  ResultCode LastAnswer() {
    return client_.Host.Sent<Response>().at(client_.Host.Sent<Response>().size() - 1).Payload.Result;
  }
  // Reads the verified frame, so it tells what the simulation has accepted and not what was asked
  // for.
  bool IsBrowsing() { return client_.Verified().Has<sim::BrowseBackpack>(Player("me").EntityRef()); }

  std::string Caption(std::string_view button) { return Button(button).GetInChildren<UiText>()->Text(); }
  bool IsReady(std::string_view button) { return Button(button).Require<UiButton>().IsInteractable(); }
  float Gauge(std::string_view button) { return Button(button).Find("Gauge")->Require<UiImage>().FillAmount(); }

  // The sheet of faces has four columns and two rows.

  int FaceInBubble(const std::string& account) {
    const Rect tile = Require(Thought(account), "thought").Region;
    // The row with the smaller Y holds the faces from 5 up. A tile at X 0.25 and Y 0 gives 1 + 1 +
    // 4 = 6; one at X 0.5 and Y 0.5 gives 1 + 2 + 0 = 3.
    return 1 + ToInt(tile.X * 4) + (tile.Y < 0.5f ? 4 : 0);
  }
  int FaceOverHead(const std::string& account) {
    const auto faces = Require(View(account).FindBelow("Dice Result"), "result").Require<ParticleSystem>().Particles();
    // StartFrame is a fraction of the eight tiles: 0.625 * 8 = 5, which is face 6. Anything but
    // exactly one particle gives 0, which matches no rolled face.
    return faces.size() == 1 ? 1 + ToInt(faces[0].StartFrame * 8) : 0;
  }
};

// Both players roll at the same time, so a mix-up of their effects, sounds or faces would show.
TEST_F(Backpack, TheSelectorEquipsADieWhoseFaceIsTheSameForEveryoneAndForALateJoiner) {
  client_.Host.Deliver(FBShowEquipmentSelectorRequest{});
  Settle();
  EXPECT_EQ(LastAnswer<FBShowEquipmentSelectorResponse>(), ResultCode::OK);
  EXPECT_TRUE(IsBrowsing());
  Select(Equipment::Dice);
  EXPECT_EQ(LastAnswer<FBSelectEquipmentResponse>(), ResultCode::OK);
  client_.Host.Deliver(FBHideEquipmentSelectorRequest{});
  Equip(*bo_, "Dice");
  EXPECT_EQ(LastAnswer<FBHideEquipmentSelectorResponse>(), ResultCode::OK);
  EXPECT_FALSE(IsBrowsing());
  EXPECT_EQ(Thought("me"), Icon("backpack/images/die.png"));
  EXPECT_EQ(Thought("bo"), Icon("backpack/images/die.png"));
  Seconds(0.5);
  Picture("die-ready");

  // Somebody else's roll leaves the button as it is.
  Send(*bo_, sim::StartDiceRollCmd());
  EXPECT_EQ(Caption("Roll"), "Roll");
  // Compared at the end, to show that touching the button does not also walk the player.
  const Vec3 place = View("me").Position();
  Tap("Roll");
  // Long enough to show that a roll goes on until it is stopped.
  Seconds(2);
  EXPECT_EQ(Caption("Roll"), "Stop");
  for (const char* player : {"me", "bo"}) {
    EXPECT_FALSE(Thought(player));
    EXPECT_THAT(Effects(View(player)), ElementsAre("Dice Rolling"));
    EXPECT_THAT(Sounds(View(player)), ElementsAre("dice_roll.wav"));
  }
  Picture("die-rolling");

  // Sent without waiting, so that both rolls end close together and one check fits both results.
  bo_->Game().SendCommand(sim::EndDiceRollCmd());
  Tap("Roll");
  EXPECT_THAT(Sounds(View("me")), IsEmpty());
  // About 0.15 s after the stop the sound is gone already, but the die is still shrinking.
  EXPECT_THAT(Effects(View("me")), ElementsAre("Dice Rolling"));
  // Brings the time since the stop to about 0.6 s, past the delay of the result and still within
  // its sound.
  Seconds(0.45);
  const int mine = ItemOf<sim::Dice>("me").Value;
  const int bos = ItemOf<sim::Dice>("bo").Value;
  EXPECT_EQ(FaceOverHead("me"), mine);
  EXPECT_EQ(FaceOverHead("bo"), bos);
  EXPECT_THAT(Sounds(View("bo")), ElementsAre("dice_result.wav"));
  EXPECT_EQ(Caption("Roll"), "Roll");
  Picture("die-result");

  Seconds(2.5);
  EXPECT_EQ(FaceInBubble("me"), mine);
  EXPECT_EQ(FaceInBubble("bo"), bos);
  EXPECT_THAT(Effects(View("me")), IsEmpty());
  EXPECT_LT(glm::distance(View("me").Position(), place), 0.01f);
  // The same entity reference is looked up in the peer's own frame, where the die must show the
  // same value.
  const sim::Frame& on_bos_device = sim::Frame::Of(bo_->Verified());
  const auto my_die = on_bos_device.Get<sim::Backpack>(Player("me").EntityRef()).ItemInstance;
  EXPECT_EQ(on_bos_device.Get<sim::Dice>(my_die).Value, mine);
  Picture("die-remembered");

  // The room has a backpack too. Back in the plaza, this device has seen nothing of the roll.
  Enter("Home_Room");
  Select(Equipment::Dice);
  Tap("Roll");
  EXPECT_THAT(Effects(View("me")), ElementsAre("Dice Rolling"));
  Picture("room");
  Enter("Clubs_Large");
  // With nothing remembered here, the face has to come from the die in the verified frame.
  EXPECT_EQ(FaceInBubble("bo"), bos);
  EXPECT_FALSE(Thought("me"));
  EXPECT_FALSE(Display());
  Picture("late-joiner");
}

TEST_F(Backpack, EachHandShowsItselfAndRestsAllThreeButtons) {
  Select(Equipment::RockPaperScissors);
  const auto icon = Thought("me");
  ASSERT_TRUE(icon);
  Seconds(0.3);
  Picture("hands-ready");
  for (const auto& [hand, sound] :
       {std::pair{"Rock", "rock.wav"}, {"Paper", "paper.wav"}, {"Scissors", "scissors.wav"}}) {
    Tap(hand);
    EXPECT_THAT(Sounds(View("me")), ElementsAre(sound));
    EXPECT_FALSE(Thought("me"));
    EXPECT_GT(Gauge("Paper"), 0.9f);
    Seconds(0.7);
    Picture(hand);
    // A tap during the rest must not replace the hand that is playing.
    Tap("Rock");
    EXPECT_THAT(Effects(View("me")), ElementsAre(hand));
    // Roughly 0.15 + 0.7 + 0.15 = 1 s has passed since the hand was thrown, and half the gauge is
    // left. The other half fits into the 1.2 s allowed below.
    EXPECT_NEAR(Gauge("Scissors"), 0.5f, 0.06f);
    EXPECT_FALSE(IsReady("Rock") || IsReady("Paper") || IsReady("Scissors"));

    ASSERT_TRUE(client_.RunUntil([&] { return IsReady("Rock"); }, 1.2));
    EXPECT_EQ(Gauge("Rock"), 0);
    EXPECT_EQ(Thought("me"), icon);
    // Catches the buttons while they swell on becoming ready; 0.2 s later they must be back at
    // exactly their own size.
    Seconds(0.08);
    EXPECT_GT(Button("Paper").LocalScale().x, 1.15f);
    Seconds(0.2);
    EXPECT_EQ(Button("Paper").LocalScale(), kOne);
  }
}

TEST_F(Backpack, ACoinLandsOnItsSideAndEachBubbleKeepsItsOwn) {
  Select(Equipment::CoinFlip);
  std::set<sim::CoinState> seen;
  // Flips until both sides have come up. With a fair coin, 40 flips miss one side with a chance of
  // 2 / 2^40, so the limit merely keeps a broken coin from looping on.
  for (int flip = 0; flip < 40 && seen.size() < 2; ++flip) {
    Tap("Flip");
    const sim::CoinState side = ItemOf<sim::Coin>("me").Value;
    const bool heads = side == sim::CoinState::Heads;
    EXPECT_THAT(Sounds(View("me")), ElementsAre("coin_flip.wav"));
    Seconds(1.05);
    EXPECT_THAT(Effects(View("me")), ElementsAre(heads ? "Heads" : "Tails"));
    // Contains is used because the sound of the flip may still be playing.
    EXPECT_THAT(Sounds(View("me")), testing::Contains(heads ? "heads.wav" : "tails.wav"));
    if (seen.insert(side).second) Picture(heads ? "heads" : "tails");

    // A coin that was never flipped shows heads, whatever fell last.
    Send(*bo_, sim::UnequipBackpackItemCmd());
    Equip(*bo_, "Coin");
    EXPECT_EQ(Thought("bo"), Icon("backpack/images/heads.png"));
    Seconds(1.4);
    // Showing bo's fresh coin has put heads into the last_coin_state_ that all bubbles share. If
    // mine fell on tails, my bubble must still show tails.
    EXPECT_EQ(Thought("me"), Icon(heads ? "backpack/images/heads.png" : "backpack/images/tails.png"));
  }
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(Backpack, AKickedBallShakesAndSoundsAndHasNoBubble) {
  // Entry points are drawn at random, and some have a planter beside them.
  client_.Console("local.teleport-to-position 0.5 0 -8.5");
  Seconds(2);
  Select(Equipment::BeachBall);
  Seconds(3);
  EXPECT_FALSE(Display());
  EXPECT_FALSE(Thought("me"));
  // A handle and not a reference, as the ball is destroyed at the end and the handle must then be
  // empty.
  const Handle<SceneObject> ball = &Object("BeachBall");
  const SceneObject& body = ball->Child(0);
  Picture("ball-ready");

  // The camera looks along z.
  const Vec3 way = Normalized(ball->Position() - View("me").Position());
  const Vec2 thumb{150, 200};
  // Pushes the stick towards the ball: one straight ahead has the direction (0, 0, 1), so the
  // thumb goes from (150, 200) to (150, 290).
  const Vec2 pushed = thumb + 90.0f * Vec2(way.x, way.z);
  Press(0, thumb);
  Move(0, pushed);
  ASSERT_TRUE(client_.RunUntil([&] { return !Effects(*ball).empty(); }, 2));
  Lift(0, pushed);
  Frames(2);
  EXPECT_THAT(Sounds(*ball), ElementsAre("ball_kick.wav"));
  EXPECT_NE(body.LocalPosition(), kZero);
  EXPECT_NE(body.LocalScale(), kOne);
  // The shake is random, so the scale is watched over 0.1 s rather than read once.
  EXPECT_FALSE(client_.RunUntil([&] { return glm::distance(body.LocalScale(), kOne) > 0.5f; }, 0.1))
      << "It stays a ball.";
  Picture("ball-kicked");
  Seconds(0.3);
  Picture("ball-flying");
  Seconds(0.7);
  // Exact equality can be asked for because the ends of both shakes set these very values.
  EXPECT_EQ(body.LocalPosition(), kZero);
  EXPECT_EQ(body.LocalScale(), kOne);
  EXPECT_THAT(Effects(*ball), IsEmpty());

  Select(Equipment::None);
  EXPECT_FALSE(ball);
}

TEST_F(Backpack, TheDiesButtonSendsNothingMoreUntilItIsAnswered) {
  Select(Equipment::Dice);
  Tap("Roll");
  // Sent twice, the second stop would stay behind and end the next roll at once.
  auto& button = Button("Roll").Require<UiButton>();
  // Raised directly, both clicks come before the simulation can answer the first, which two taps
  // with their waiting could not do.
  button.Clicked.Raise();
  button.Clicked.Raise();
  Seconds(3);
  Tap("Roll");
  // Time enough for a leftover stop to end this roll and turn the caption back.
  Seconds(1);
  EXPECT_EQ(Caption("Roll"), "Stop");
}

TEST_F(Backpack, ARepeatedStartLeavesNoLoop) {
  Equip(*bo_, "Dice");
  EXPECT_FALSE(Display());
  // The matcher below wants exactly one sound after three starts, and a single stop must then
  // silence it.
  for (int start = 0; start < 3; ++start) Send(*bo_, sim::StartDiceRollCmd());
  EXPECT_THAT(Sounds(View("bo")), ElementsAre("dice_roll.wav"));
  Send(*bo_, sim::EndDiceRollCmd());
  Seconds(3);
  EXPECT_THAT(Sounds(View("bo")), IsEmpty());
}

TEST_F(Backpack, APlayerWhoLeavesInTheMiddleOfARollTakesItWithThem) {
  Equip(*bo_, "Dice");
  Send(*bo_, sim::StartDiceRollCmd());
  // Held from before the departure, since the view is looked at after the player has gone.
  SceneObject& view = View("bo");
  ASSERT_THAT(Sounds(view), ElementsAre("dice_roll.wav"));
  bo_->Game().SendCommand(sim::LeaveCmd());
  ASSERT_TRUE(client_.RunUntil([&] { return !view.IsActive(); }));
  // Searches the whole scene, because a sound that has left the view could still be playing
  // elsewhere.
  for (const SceneObject* root : scene_->Roots()) {
    EXPECT_THAT(Sounds(*root), testing::Not(testing::Contains("dice_roll.wav")));
  }
  EXPECT_FALSE(view.FindBelow("Dice Rolling"));
}

TEST_F(Backpack, PuttingAnItemAwayEndsWhatPlaysAndWhatIsStillToCome) {
  const auto expect_nothing_left = [this](const char* after) {
    Select(Equipment::None);
    EXPECT_FALSE(Display()) << after;
    const auto shows_something = [this] {
      return Thought("me") || View("me").FindBelow("VFXParent") || !Sounds(View("me")).empty();
    };
    // Watches for 3 s, so that something delayed is caught as well as something still running.
    EXPECT_FALSE(client_.RunUntil(shows_something, 3)) << after;
  };
  Select(Equipment::Dice);
  Tap("Roll");
  expect_nothing_left("a running roll");

  Select(Equipment::Dice);
  Tap("Roll");
  client_.Console("dice.end-roll");
  // Two frames let the roll end but are far shorter than the delay, so the item is put away while
  // ShowResult still waits.
  Frames(2);
  expect_nothing_left("a result that is not yet shown");

  Select(Equipment::CoinFlip);
  Tap("Flip");
  expect_nothing_left("a coin in the air");
}

TEST_F(Backpack, AnOldEffectOfOnePlayerNeverStopsAnothers) {
  Equip(*bo_, "Dice");
  Send(*bo_, sim::StartDiceRollCmd());
  const SceneObject* bos_effect = View("bo").FindBelow("Dice Rolling");
  Select(Equipment::Dice);
  // Starts rolls until the effect object that bo's roll used is handed to me. Bo's record then
  // refers to an object that is no longer his.
  for (int start = 0; start < 64 && View("me").FindBelow("Dice Rolling") != bos_effect; ++start) {
    client_.Console("dice.start-roll");
    Settle();
  }
  // Without the shared object the checks below would prove nothing.
  ASSERT_EQ(View("me").FindBelow("Dice Rolling"), bos_effect);

  Send(*bo_, sim::EndDiceRollCmd());
  // Longer than the die takes to shrink, so a wrongly started tween would show in the scale.
  Seconds(0.5);
  Send(*bo_, sim::UnequipBackpackItemCmd());
  EXPECT_THAT(Effects(View("me")), ElementsAre("Dice Rolling"));
  EXPECT_EQ(bos_effect->LocalScale(), kOne);
}

TEST_F(Backpack, APlayerWithoutAnAvatarPlaysNothingAndTheNextOneInheritsNoBubble) {
  // Not introduced yet, so the simulation knows this player while the view has no avatar.
  TestDevice& cy = AddPeer("cy", -2);
  Equip(cy, "Coin");
  Send(cy, sim::FlipCoinCmd());
  EXPECT_THAT(Effects(View("cy")), IsEmpty());
  EXPECT_THAT(Sounds(View("cy")), IsEmpty());
  client_.Introduce("cy");
  Seconds(2.5);
  ASSERT_TRUE(Thought("cy"));

  SceneObject& view = View("cy");
  // Switching the view off and on stands for its passing to another player.
  view.SetActive(false);
  view.SetActive(true);
  EXPECT_FALSE(view.FindBelow("Thought Bubble")->Require<Canvas>().IsEnabled());
}

TEST_F(Backpack, ValuesThatNameNothingChangeNothing) {
  Equip(*bo_, "RPS");
  sim::PlayRPSCmd no_hand;
  no_hand.Value = static_cast<sim::RPSState>(7);
  Send(*bo_, no_hand);
  EXPECT_TRUE(Thought("bo"));
  EXPECT_THAT(Effects(View("bo")), IsEmpty());

  client_.Console("backpack.equip-coin");
  Settle();
  Select(static_cast<Equipment>(9));
  EXPECT_EQ(LastAnswer<FBSelectEquipmentResponse>(), ResultCode::Error);
  EXPECT_EQ(Caption("Flip"), "Flip");
  // Exactly one failure is expected, which also shows that the hand numbered 7 was dropped without
  // one.
  EXPECT_THAT(log_.Failures(),
              ElementsAre(HasSubstr("[BackpackSystem HandleSelectEquipment] EquipmentID is missing for Equipment 9")));
  log_.Clear();
}

using BackpackWithoutAGame = testing_support::TouchScreen;

// The console lines send the same kinds of answers as the host's requests, so the first answer of
// each type can be checked.
TEST_F(BackpackWithoutAGame, BrowsingFailsAndSelectingIsAnsweredOK) {
  OpenMap("Clubs_Large");
  client_.Console("backpack.browse on");
  client_.Console("backpack.browse off");
  client_.Console("backpack.equip-dice");
  EXPECT_EQ(client_.Host.Sent<FBShowEquipmentSelectorResponse>().at(0).Payload.Result, ResultCode::Error);
  EXPECT_EQ(client_.Host.Sent<FBHideEquipmentSelectorResponse>().at(0).Payload.Result, ResultCode::Error);
  EXPECT_EQ(client_.Host.Sent<FBSelectEquipmentResponse>().at(0).Payload.Result, ResultCode::OK);
}

}  // namespace
}  // namespace tandemere::client
