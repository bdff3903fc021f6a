/*
 * Plays fishing on a running client by touch, with simulated peers as other anglers, and checks
 * the lines, the screen, the effects and the leaderboard. A typical test goes through Arrive,
 * WalkToThePiersEnd and CastAndWaitForTheSplash in that order, since a cast needs water within
 * reach and the later stages need a float on the water. Progress is awaited by conditions such as
 * LineComesTo, while fixed waits cover animations and stretches in which nothing may happen.
 * Positions come from the scene, and scores and components from the verified frame.
 */
#include <gmock/gmock.h>

#include "client/Avatars/Cameras/Cameras.h"
#include "client/Avatars/PlayerInstances/PlayerInstance.h"
#include "client/Avatars/PlayerInstances/PlayerInstanceManager.h"
#include "client/Avatars/UserCache/UserCache.h"
#include "client/Avatars/VFXManager/VFXManager.h"
#include "client/Play/Fishing/Fishing.h"
#include "client/Play/Fishing/FishingCardDetailsController.h"
#include "client/Play/Fishing/FishingLeaderboard.h"
#include "client/Play/Fishing/FishingRodButtons.h"
#include "client/Play/Fishing/FishingRodController.h"
#include "client/Session/SimRunnerExtensions.h"
#include "platform/core/Files.h"
#include "platform/engine/render/RenderSystem.h"
#include "simulation/model/Frame.h"
#include "simulation/model/commands/FishingCommands.h"
#include "simulation/model/components/MatchComponents.h"
#include "tests/client/TouchScreen.h"
#include "tests/sessions/TestDevice.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestFiles.h"

namespace tandemere::client {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing_support::TestDevice;

// Where the walking thumb goes down; the steering offsets are counted from here.
const Vec2 kThumb{130, 200};
constexpr float kSeaLevel = -0.6f;

class Angler : public testing_support::TouchScreen {
 protected:
  using TouchScreen::TouchScreen;

  // Failures in the log fail a test even when its own expectations hold.
  void TearDown() override { EXPECT_THAT(log_.Failures(), IsEmpty()); }

  void Arrive(std::string_view map = "Fishing_Large") {
    // The name comes before joining, and the leaderboard rows are later expected to show it.
    client_.Introduce("me");
    Join(map);
  }

  /// Someone who stands at the end of the north pier, facing the sea.
  TestDevice& AddAngler(const std::string& account) {
    TestDevice& peer = client_.AddPeer(account, Vec3(-0.5f, 0, 12.5f));
    client_.Introduce(account);
    // The input stays in force until it is replaced, so the empty one below is what ends the walk.
    // The second after it lets them come to rest.
    peer.Input = sim::Input{.Direction = {0, 1}}.ToByteArray();
    Seconds(1.5);
    peer.Input = sim::Input{}.ToByteArray();
    Seconds(1);
    return peer;
  }

  static void Cast(TestDevice& peer) {
    // The hold is never released here: a fully charged cast goes out by itself, so one command is
    // enough for a peer.
    sim::SetFishingRodCastProgressCmd hold;
    hold.Enabled = true;
    peer.Game().SendCommand(hold);
  }

  template <class Cheat>
  static void SwitchOn(lockstep::SimGame& game) {
    Cheat cheat;
    cheat.Value = true;
    game.SendCommand(cheat);
  }

  void WalkToThePiersEnd() {
    Press(0, kThumb);
    // Entry points are drawn at random, so the thumb steers for the middle of the pier.
    const auto arrived = [&] {
      const Vec3 at = Player("me").Position();
      // At x 0 the thumb leans 30 pixels right and 80 up. Further off the middle the sideways part
      // stops growing at 60, so the avatar keeps moving forward.
      Move(0, kThumb + Vec2(Clamp(0.5f - at.x, -1, 1) * 60, 80));
      // The button alone isn't enough, as it may become usable before the avatar is at the end of
      // the pier.
      return Find<FishingRodCastButton>().Button().IsInteractable() && at.z > 13.4f;
    };
    // A failed ASSERT leaves only this helper, which is why the tests wrap the call in
    // ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(client_.RunUntil(arrived));
    Lift(0, kThumb);
    Seconds(1.5);
  }

  void CastAndWaitForTheSplash() {
    Press(0, PixelOf("Cast Button"));
    // The finger stays down until the cast has gone out, because letting go early calls it off.
    // The Hook Button's appearance is the sign that it has.
    ASSERT_TRUE(client_.RunUntil([&] { return IsShown("Hook Button"); }));
    Lift(0, PixelOf("Cast Button"));
    ASSERT_TRUE(LineComesTo("me", LineState::IdleOnWater));
  }

  void Tap(std::string_view name) {
    Press(0, PixelOf(name));
    // Press and release lie frames apart, so that both are noticed, and the frames after the
    // release let it take effect.
    Frames(3);
    Lift(0, PixelOf(name));
    Frames(2);
  }

  /// Plays as an eye would: it reels while the lure, a moment from now, would be left of the success area.
  bool ReelUntil(const std::function<bool()>& done) {
    bool held = false;
    float last = PixelOf("Lure").x;
    const auto step = [&] {
      const float lure = PixelOf("Lure").x;
      // Looks eight steps ahead at the present speed. A lure at 400 that moved 5 to the left is
      // expected at 360, so with the area at 380 the reel is pressed while the lure is still on
      // its right.
      const bool wanted = lure + (lure - std::exchange(last, lure)) * 8 < PixelOf("Success Area").x;
      // Touches are sent only when the wish changes, so the finger isn't pressed twice or lifted
      // twice.
      if (wanted && !held) Press(0, PixelOf("Reel Button"));
      if (held && !wanted) Lift(0, PixelOf("Reel Button"));
      held = wanted;
      return done();
    };
    const bool result = client_.RunUntil(step, 60);
    // The run may end with the reel held, and a finger left down would spoil the next touch.
    if (held) Lift(0, PixelOf("Reel Button"));
    return result;
  }

  SceneObject& Player(std::string_view account) {
    return Require(client_.Resolve<PlayerInstanceManager>().Find(account), "player").Object();
  }
  FishingRodController& Rod(std::string_view account) {
    return Require(Player(account).GetInChildren<FishingRodController>(), "rod");
  }
  const std::vector<Vec3>& Line(std::string_view account) {
    // A reference to the renderer's own list, which changes as frames run. Tests that compare a
    // point later copy it first.
    return Rod(account).Object().Require<LineRenderer>().Positions;
  }
  bool LineComesTo(std::string_view account, LineState state) {
    return client_.RunUntil([&] { return Rod(account).State() == state; });
  }
  // Takes whatever effect hangs below the avatar for the bite, so it tells something only at
  // stages where no other effect hangs there.
  bool ShowsABite(std::string_view account) { return Player(account).GetInChildren<VFXInstance>(); }
  // Counts over the whole scene, the map's own effects included, so the result is useful only
  // against an earlier count.
  int CountEffects() const {
    int playing = 0;
    for (const SceneObject* root : scene_->Roots())
      playing += static_cast<int>(root->GetAllInChildren<VFXInstance>().size());
    return playing;
  }

  Vec2 PixelOf(std::string_view name) const { return Object(name).Position(); }
  bool IsShown(std::string_view name) const {
    // A name must belong to an object with a Canvas or, failing that, a UiImage. Either way it
    // counts as hidden while the whole screen is.
    const SceneObject& object = Object(name);
    const auto* canvas = object.Get<Canvas>();
    return Object("Screen").Require<Canvas>().IsEnabled() &&
           (canvas ? canvas->IsEnabled() : object.Require<UiImage>().IsEnabled());
  }
  std::string TextOf(std::string_view name) const { return Object(name).GetInChildren<UiText>()->Text(); }
  /// Each as its texts, joined by bars.
  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    for (const auto* row : Object("Rows").GetAllInChildren<FishingLeaderboardRow>()) {
      const std::vector<UiText*> texts = row->Object().GetAllInChildren<UiText>();
      // Place, name and score, as in "1.|me|0". A row with fewer than three texts throws.
      rows.push_back(Format("{0}|{1}|{2}", texts.at(0)->Text(), texts.at(1)->Text(), texts.at(2)->Text()));
    }
    return rows;
  }

  template <class T>
  const T* Mine() const {
    // Throws when there is no local player, but answers null when the player merely lacks the
    // component.
    const LocalEntity local = SimRunnerExtensions::TryGetLocalVerifiedEntity().value();
    return local.Frame.TryGet<T>(local.Entity);
  }

  testing_support::LogCapture log_;
};

/// Leaves screenshots/fishing-*.png in the build folder, for judging the look by eye.
class WatchedAngler : public Angler {
 protected:
  WatchedAngler() : Angler({.Display = DisplayMode::Offscreen}) {
    // Pictures are asked for one at a time by Photograph, so regular rendering is put off as far
    // as the number allows.
    client_.Engine->Get<RenderSystem>().RenderInterval = std::numeric_limits<int>::max();
  }

  void Photograph(std::string_view stage) {
    const std::string file = Format("fishing-{0}.png", stage);
    client_.Engine->Get<RenderSystem>().Screenshot().SavePng(testing_support::ScreenshotPath(file));
  }
};

TEST_F(WatchedAngler, CastsHooksAndLandsAFishByTouchAndTheCardsPointsReachTheLeaderboard) {
  client_.Network.SetConditions({.RoundTrip = std::chrono::milliseconds(60)});
  Arrive();
  AddAngler("bo");
  Photograph("1-arrival");
  EXPECT_TRUE(IsShown("Cast Button"));
  EXPECT_FALSE(Find<FishingRodCastButton>().Button().IsInteractable()) << "There is no water at the entry.";
  EXPECT_EQ(TextOf("Own Score"), "0pt");

  ASSERT_NO_FATAL_FAILURE(WalkToThePiersEnd());
  Press(0, PixelOf("Cast Button"));
  // Long enough for a visible charge, and short of the moment at which the cast goes out.
  Seconds(0.55);
  Photograph("2-charging");
  EXPECT_TRUE(IsShown("Casting Bar"));
  EXPECT_THAT(Object("Charge").Require<UiImage>().FillAmount(), testing::AllOf(testing::Gt(0.3f), testing::Lt(1)));

  ASSERT_TRUE(LineComesTo("me", LineState::Casting));
  Lift(0, PixelOf("Cast Button"));
  Seconds(0.35);
  Photograph("3-cast");
  EXPECT_FALSE(IsShown("Casting Bar") || IsShown("Cast Button"));
  ASSERT_TRUE(LineComesTo("me", LineState::IdleOnWater));
  Seconds(1.7);
  Photograph("4-waiting");
  const Vec3 hook = Line("me").back();
  // The end of the line floats at about -0.57.
  EXPECT_NEAR(hook.y, kSeaLevel + 0.03f, 0.01);
  EXPECT_GT(hook.z, 15);
  // The line runs along the rod's bones before it curves out to the hook, and on this rod the
  // fourth point is the tip.
  EXPECT_EQ(Line("me").at(3), Rod("me").Object().FindBelow("Tip")->Position());
  for (const Vec3& point : Line("me")) EXPECT_GE(point.y, hook.y);
  const Vec3 seen_at = client_.ResolveInMap<CamRig>().PrimaryCamera->WorldToScreen(hook);
  EXPECT_THAT(seen_at.x, testing::AllOf(testing::Gt(320), testing::Lt(500))) << "The float is beside the avatar.";

  ASSERT_TRUE(client_.RunUntil([&] { return ShowsABite("me"); }));
  Seconds(0.6);
  Photograph("5-bite");
  EXPECT_FALSE(ShowsABite("bo"));
  // The tap has to fall within the bite; before it, the same button gives the attempt up.
  Tap("Hook Button");
  ASSERT_TRUE(LineComesTo("me", LineState::Tensioned));
  EXPECT_TRUE(IsShown("Reel Button") && IsShown("Catching Bar"));
  EXPECT_FALSE(IsShown("Hook Button") || IsShown("Outer Ring") || ShowsABite("me"));

  const UiImage& gauge = Object("Gauge").Find("Fill")->Require<UiImage>();
  // Stopping at 0.7 leaves the fight undecided for the picture, and the next call plays it to the
  // end.
  ASSERT_TRUE(ReelUntil([&] { return gauge.FillAmount() > 0.7f; }));
  Photograph("6-fight");
  const sim::FishData& fish = client_.Verified().Asset(*Mine<sim::FishDataReference>());
  // The authored area is as wide as the track, so a range of 0.1 would make this ratio 0.2.
  EXPECT_NEAR(UiRect::Of(Object("Success Area")).Width() / UiRect::Of(Object("Track")).Width(),
              2 * runner::ToFloat(fish.TakeDamageRange), 0.001);

  ASSERT_TRUE(ReelUntil([&] { return IsShown("Catch Card"); }));
  Seconds(0.75);
  Photograph("7-catch");
  // The caught fish is an effect on the hook's attachment.
  EXPECT_TRUE(Rod("me").GetFishAttachment()->GetInChildren<VFXInstance>());
  const int score = Mine<sim::Score>()->Value;
  EXPECT_GT(score, 1);
  // This is the first catch, so the total score equals the points on the card.
  EXPECT_EQ(TextOf("Points"), Format("{0}pts", score));
  EXPECT_EQ(TextOf("Own Score"), TextOf("Points"));

  // Covers the rest of the card's time, after which the screen must be ready for another cast.
  Seconds(4);
  EXPECT_FALSE(IsShown("Catch Card") || IsShown("Catching Bar") || IsShown("Reel Button"));
  EXPECT_TRUE(IsShown("Cast Button"));
  EXPECT_LT(glm::distance(Line("me").back(), Line("me").at(3)), 0.5f) << "The hook is back at the tip.";
  // The same button opens and closes the leaderboard; the wait after it is for the animation.
  Tap("Fold");
  Seconds(1.5);
  Photograph("8-leaderboard");
  EXPECT_THAT(Rows(), ElementsAre(Format("1.|me|{0}", score), "2.|bo|0"));
}

TEST_F(Angler, GivingUpInAnyWayBringsTheLineInOnceAndLeavesNoEffect) {
  Arrive();
  ASSERT_NO_FATAL_FAILURE(WalkToThePiersEnd());
  // Taken before the first cast, as the number that every way of giving up must return to.
  const int effects = CountEffects();

  // A tap lasts three frames, far too short for a full charge.
  Tap("Cast Button");
  Seconds(2);
  EXPECT_FALSE(Mine<sim::Fishing>() || IsShown("Casting Bar")) << "A cast that is let go early doesn't happen.";

  // Hooking before a bite, losing the fish after a timely hook, and walking off. The cheat isn't
  // switched off again, which the last way can bear because it hooks nothing.
  const std::function<void()> ways[] = {
      [&] { Tap("Hook Button"); },
      [&] {
        SwitchOn<sim::AutoLoseFishingCmd>(*SimRunnerExtensions::TryGetSimDefaultGame());
        client_.RunUntil([&] { return ShowsABite("me"); });
        Tap("Hook Button");
      },
      [&] {
        // The stick is hidden while the line is out.
        Input().InjectKey(Key::W, true);
        client_.RunUntil([&] { return IsShown("Cast Button"); });
        Input().InjectKey(Key::W, false);
      },
  };
  for (const auto& give_up : ways) {
    ASSERT_NO_FATAL_FAILURE(CastAndWaitForTheSplash());
    give_up();
    ASSERT_TRUE(LineComesTo("me", LineState::Idle));
    // Watches on after the line is in, since a second retrieval would show up as another state.
    EXPECT_FALSE(client_.RunUntil([&] { return Rod("me").State() != LineState::Idle; }, 2));
    EXPECT_EQ(CountEffects(), effects);
    EXPECT_TRUE(IsShown("Cast Button"));
    EXPECT_FALSE(IsShown("Hook Button") || IsShown("Reel Button") || IsShown("Catch Card"));
  }
}

TEST_F(Angler, ACastWhileTheLastLineIsStillComingInFliesOut) {
  client_.Network.SetConditions({.RoundTrip = std::chrono::milliseconds(100)});
  Arrive();
  ASSERT_NO_FATAL_FAILURE(WalkToThePiersEnd());
  ASSERT_NO_FATAL_FAILURE(CastAndWaitForTheSplash());
  // There is no bite yet, so this gives up and brings the line in.
  Tap("Hook Button");
  ASSERT_TRUE(client_.RunUntil([&] { return IsShown("Cast Button"); }));
  // The button is back before the line is, so the cast below starts in the middle of the
  // retrieval.
  ASSERT_TRUE(LineComesTo("me", LineState::Retrieving));
  ASSERT_NO_FATAL_FAILURE(CastAndWaitForTheSplash());
  EXPECT_NEAR(Line("me").back().y, kSeaLevel + 0.03f, 0.01);
}

TEST_F(Angler, AfterAMissedBiteTheFloatLandsAgainAndTheNextBiteCanBeHooked) {
  Arrive();
  ASSERT_NO_FATAL_FAILURE(WalkToThePiersEnd());
  ASSERT_NO_FATAL_FAILURE(CastAndWaitForTheSplash());
  // A copy, to compare with the place where the float lands the second time.
  const Vec3 spot = Line("me").back();
  ASSERT_TRUE(client_.RunUntil([&] { return ShowsABite("me"); }));
  // Nobody tapped during the bite, and the rod answers by flying its hook out anew.
  ASSERT_TRUE(LineComesTo("me", LineState::Casting));
  EXPECT_FALSE(ShowsABite("me"));
  ASSERT_TRUE(client_.RunUntil([&] { return ShowsABite("me"); }));
  // The second flight ends at the same spot, not at a new one.
  EXPECT_LT(glm::distance(Line("me").back(), spot), 0.01f);
  Tap("Hook Button");
  EXPECT_TRUE(LineComesTo("me", LineState::Tensioned));
}

TEST_F(Angler, SomebodyElsesAttemptMovesOnlyTheirRodAndTheLeaderboard) {
  Arrive();
  TestDevice& bo = AddAngler("bo");
  // Both long and full of markup, to see how a row treats such a name.
  client_.Resolve<UserCache>().UpdateUserDisplayName("bo", "<b>Bo</b> the great angler");
  Cast(bo);
  ASSERT_TRUE(LineComesTo("bo", LineState::IdleOnWater));
  ASSERT_TRUE(client_.RunUntil([&] { return ShowsABite("bo"); }));
  EXPECT_FALSE(ShowsABite("me") || IsShown("Hook Button"));
  EXPECT_EQ(Rod("me").State(), LineState::Idle);

  // Sent ahead of the hook, because nobody works a reel for this peer and the simulation has to
  // play the fight.
  SwitchOn<sim::AutoPlayFishingCmd>(bo.Game());
  bo.Game().SendCommand(sim::FishingRodHookCmd());
  ASSERT_TRUE(LineComesTo("bo", LineState::Tensioned));
  EXPECT_FALSE(IsShown("Catching Bar") || IsShown("Reel Button"));
  ASSERT_TRUE(LineComesTo("bo", LineState::Retrieving));
  EXPECT_FALSE(IsShown("Catch Card"));
  EXPECT_EQ(TextOf("Own Score"), "0pt");

  Tap("Fold");
  Seconds(2);
  EXPECT_TRUE(Object("Panel").IsActive());
  // The tags stay as plain characters and the name is cut after 16 of them. The points depend on
  // the fish, so the pattern asks only for a number above zero.
  EXPECT_THAT(Rows(), ElementsAre(testing::MatchesRegex(R"(1\.\|<b>Bo</b> the gr\.\.\.\|[1-9][0-9]*)"), "2.|me|0"));

  // Their hook is no part of their avatar while it is out, and must still go with them.
  Cast(bo);
  ASSERT_TRUE(LineComesTo("bo", LineState::IdleOnWater));
  const Handle<SceneObject> hook = Rod("bo").GetFishAttachment();
  bo.Leave();
  // The handle turns empty once its object is destroyed.
  EXPECT_TRUE(client_.RunUntil([&] { return !hook; }));
  Tap("Fold");
  Seconds(1);
  EXPECT_FALSE(Object("Panel").IsActive());
}

TEST_F(Angler, LeavesInTheMiddleOfAFightAndFishesAgainAfterComingBack) {
  // Somebody keeps the space, and its match, alive.
  Arrive();
  TestDevice& bo = AddAngler("bo");
  ASSERT_NO_FATAL_FAILURE(WalkToThePiersEnd());
  ASSERT_NO_FATAL_FAILURE(CastAndWaitForTheSplash());
  ASSERT_TRUE(client_.RunUntil([&] { return ShowsABite("me"); }));
  Tap("Hook Button");
  ASSERT_TRUE(LineComesTo("me", LineState::Tensioned));
  // Held across the change of map, to see that a hook which is out goes with it.
  const Handle<SceneObject> hook = Rod("me").GetFishAttachment();
  // Their float is to land while this device is elsewhere and misses the event that tells where.
  Cast(bo);
  Press(0, PixelOf("Reel Button"));
  Frames(5);

  Arrive("Clubs_Large");
  EXPECT_FALSE(hook);
  EXPECT_FALSE(Player("me").GetInChildren<FishingRodController>());
  // The finger went down on the Reel Button and hasn't been lifted, yet the press must not carry
  // over into the new map.
  EXPECT_FALSE(client_.Verified().GetPlayerInput(0).Button1.IsDown());
  // The command belongs to the fishing map and must go with it.
  EXPECT_THROW(client_.Console("fishing.animate-leaderboard"), std::exception);
  Lift(0, kThumb);

  Arrive();
  client_.Introduce("bo");
  Seconds(1);
  EXPECT_TRUE(IsShown("Cast Button"));
  EXPECT_FALSE(IsShown("Catching Bar") || IsShown("Reel Button"));
  // Where a line that was cast meanwhile landed is not known here, so it must not fly in from anywhere.
  bo.Game().SendCommand(sim::FishingRodHookCmd());
  // Ending the attempt would normally start a retrieval, but this rod has no spot to retrieve from
  // and stays idle.
  EXPECT_FALSE(client_.RunUntil([&] { return Rod("bo").State() != LineState::Idle; }, 2));
  ASSERT_NO_FATAL_FAILURE(WalkToThePiersEnd());
  ASSERT_NO_FATAL_FAILURE(CastAndWaitForTheSplash());
}

TEST_F(Angler, TheCardShowsEveryKindAndStaysForFourSecondsAfterTheLatest) {
  Arrive();
  auto& assets = client_.Resolve<runner::SimAssets>();
  const auto show = [&](FishingCardDetailsController& card, std::string_view path) {
    // Five quarters, which the card writes as 1.25kg.
    card.SetCardValues(assets.FindClientAsset<FishDataAsset>(path)->Settings(), {.Weight = lockstep::FP(5) / 4});
  };
  auto& card = Find<FishingCardDetailsController>();
  for (const auto& kind : sim::FindFishingGameData(client_.Verified())->Fishes) {
    const auto fish = assets.FindClientAsset<FishDataAsset>(kind.Id);
    ASSERT_TRUE(fish);
    // A negative answer would mean that the effect didn't play.
    EXPECT_GE(client_.Resolve<VFXManager>().PlayVFXEvent(fish->FishVFXEvent, nullptr), 0) << fish->FishName;
  }

  show(card, "Fishing/Fish#Boot");
  Seconds(4.1);  // It is shrinking away.
  // Arrives after the first card's four seconds, so it must call off the shrinking and start the
  // time afresh.
  show(card, "Fishing/Fish#Octopus");
  EXPECT_THAT((std::array{TextOf("Fish Name"), TextOf("Weight"), TextOf("Rarity"), TextOf("Points")}),
              ElementsAre("Octopus", "1.25kg", "Rare", "50pts"));
  Seconds(3.9);
  EXPECT_TRUE(IsShown("Catch Card"));
  // Full size at 3.9 seconds shows that nothing of the earlier shrinking is left; half a second
  // later the card's own time is over.
  EXPECT_EQ(Object("Catch Card").Child(0).LocalScale(), kOne);
  Seconds(0.5);
  EXPECT_FALSE(IsShown("Catch Card"));

  // Built straight from its template, apart from the map's own card and leaderboard. The rarity
  // then takes the place of the points.
  SceneObject& lone = client_.Engine->Content().Load<Template>("fishing/Card.json#Card")->Instantiate(Object("Screen"));
  show(lone.Require<FishingCardDetailsController>(), "Fishing/Fish#Octopus");
  EXPECT_FALSE(lone.FindBelow("Rarity")->IsActive()) << "It has no leaderboard.";
  EXPECT_EQ(lone.FindBelow("Points")->GetInChildren<UiText>()->Text(), "Rare");
}

TEST_F(Angler, TheConsoleFillsTheLeaderboardAndHasNoCheats) {
  Arrive();
  for (int i = 0; i < 16; ++i) client_.Console("fishing.add-new-entry-rtl true");
  // Sixteen added entries and the local player, who has no points and so comes last.
  EXPECT_EQ(Rows().size(), 17U);
  EXPECT_EQ(Rows().back(), "17.|me|0");
  // Rows are 80 high, and 10 apart.
  const auto rows = Object("Rows").GetAllInChildren<FishingLeaderboardRow>();
  // The second row lies one step of 90 down, and 17 rows take up 1530.
  EXPECT_FLOAT_EQ(UiRect::Of(rows[1]->Object()).AnchoredPosition().y, -90);
  EXPECT_FLOAT_EQ(UiRect::Of(Object("Rows")).SizeDelta().y, 17 * 90);
  // Rebuilds the rows from the match, which knows nothing of the added entries.
  client_.Console("fishing.force-update-leaderboard");
  EXPECT_THAT(Rows(), ElementsAre("1.|me|0"));
  // The cheats are compiled in only with TD_FISHING_CHEATS, so here the name is unknown.
  EXPECT_THROW(client_.Console("fishing.auto-win true"), std::exception);
}

TEST_F(Angler, AnEffectThatHasGoneOnToSomebodyElseIsNotStopped) {
  Arrive();
  auto& vfx = client_.Resolve<VFXManager>();
  const VFXEventRef ripples = client_.Engine->Content().Load<VFXEvent>("fishing/VFXEvents.json#Ripples");
  OwnedEffect mine(vfx, vfx.PlayVFXEvent(ripples, nullptr));
  const VFXInstance* instance = mine.Instance();
  // The effect is played again and again until the manager hands out the instance that `mine` was
  // given, which from then on belongs to `theirs`.
  OwnedEffect theirs;
  while (theirs.Instance() != instance) theirs = OwnedEffect(vfx, vfx.PlayVFXEvent(ripples, nullptr));

  // The old owner's stop has to notice that the instance has moved on; by the instance alone it
  // would cut off the other effect.
  mine.Stop();
  EXPECT_TRUE(instance->Object().IsActive());
  // The present owner's stop does reach the instance, which shows that the check above didn't pass
  // merely because stopping has no effect.
  theirs.Stop();
  EXPECT_FALSE(instance->Object().IsActive());
}

}  // namespace
}  // namespace tandemere::client
