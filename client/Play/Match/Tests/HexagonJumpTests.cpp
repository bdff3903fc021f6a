#include <gmock/gmock.h>

#include "client/Avatars/PlayerInstances/PlayerInstance.h"
#include "client/Play/HexagonJump/HexagonJumpGameUI.h"
#include "client/Play/HexagonJump/HexagonVisualsUpdater.h"
#include "client/Play/Match/Tests/MatchFixture.h"
#include "platform/engine/render/Renderer.h"
#include "platform/runner/Conversions.h"
#include "simulation/model/components/MatchComponents.h"

namespace tandemere::client {
namespace {

class HexagonJump : public MatchFixture {
 protected:
  void Gather() { MatchFixture::Gather("Hexagon_Small", HexagonJumpGameUI::TUTORIAL_SHOWN); }
  AudioSource& Music() { return Object("Hexagon Jump").Require<AudioSource>(); }
  bool IsCrowned(const std::string& account_id) { return Player(account_id).Object().FindBelow("Crown"); }

  /// Those of the tiles' views that are squashed to nothing.
  std::vector<SceneObject*> GoneTiles() const {
    std::vector<SceneObject*> gone;
    std::ranges::copy_if(scene_->Roots(), std::back_inserter(gone), [](SceneObject* object) {
      return object->Name() == "Tile" && object->Require<Renderer>().GetPropertyBlock().GetFloat("_Squash") == 1;
    });
    return gone;
  }

  /// The digit that the countdown in front of the camera shows, or nothing.
  std::string CountdownShows() const {
    std::string shown;
    const SceneObject* countdown = Below("Countdown");
    for (const char* digit : {"3", "2", "1", "Go"}) {
      const SceneObject* object = countdown ? countdown->Find(digit) : nullptr;
      if (object && object->IsActive()) shown = object->Require<UiText>().Text();
    }
    return shown;
  }
  /// What it ought to show by the verified frame: the whole seconds of the warm-up's last three, then "GO!" for the
  /// first second of the round.
  std::string CountdownDue() {
    const sim::Frame& frame = client_.Verified();
    if (const auto* warmup = frame.TryGetSingleton<sim::MatchWarmupTimeLeft>()) {
      const float left = runner::ToFloat(warmup->Value);
      return left > 3 ? "" : left > 2 ? "3" : left > 1 ? "2" : "1";
    }
    const bool has_begun = frame.TryGetSingleton<sim::MatchTimeLeft>();
    return has_begun && frame.Number - frame.GetSingleton<sim::HexagonMatch>().StartedAt < 60 ? "GO!" : "";
  }
  float WarmupLeft() {
    const auto* warmup = client_.Verified().TryGetSingleton<sim::MatchWarmupTimeLeft>();
    return warmup ? runner::ToFloat(warmup->Value) : 0;
  }

  /// Once the warm-up is down to `left`, the device stops for that many seconds, as when the system holds the app up,
  /// while the others play on. A quarter of a second later it must show what the simulation says, and go on doing so
  /// until "GO!" has come and gone.
  void Stall(float left, double seconds) {
    Gather();
    ASSERT_TRUE(client_.RunUntil([&] { return WarmupLeft() > 0 && WarmupLeft() <= left; }, 14));
    client_.Engine.RunFrames(1, seconds);
    Seconds(0.25);
    bool went = false;
    for (int frame = 0; frame < 5 * 60 && !(went && CountdownShows().empty()); ++frame) {
      ASSERT_EQ(CountdownShows(), CountdownDue()) << WarmupLeft() << " s left";
      went = went || CountdownShows() == "GO!";
      Frames(1);
    }
    EXPECT_TRUE(went);
    EXPECT_FALSE(Shows("Hexagon Jump/Warm-up") || Below("Countdown"));
  }
};

TEST_F(HexagonJump, ARoundIsPlayedDownToTheCrown) {
  Enter("Hexagon_Small");
  ASSERT_TRUE(Shows("Hexagon Jump/Tutorial"));
  Picture("hexagon-tutorial");
  Tap("Tutorial Button");
  EXPECT_FALSE(Shows("Hexagon Jump/Tutorial"));
  EXPECT_TRUE(Shows("Hexagon Jump/Waiting"));
  Picture("hexagon-waiting");

  AddPeer("bo");
  AddPeer("cy");
  ASSERT_TRUE(AwaitText("Warm-up/Seconds", "9", 5));
  EXPECT_FALSE(Shows("Hexagon Jump/Waiting"));
  Picture("hexagon-warm-up");
  ASSERT_TRUE(Await("Countdown/2", 8));
  Seconds(0.5);
  EXPECT_FALSE(Shows("Warm-up") || Music().IsPlaying());
  Picture("hexagon-countdown");
  ASSERT_TRUE(AwaitText("Hexagon Jump/Alive", "3", 2));
  Seconds(1);
  EXPECT_TRUE(Music().IsPlaying() && Music().Volume > 0 && Music().Pitch == 1);

  // Cy stands still and Bo soon does, while the local user keeps walking on to fresh tiles.
  Steer(kMe, {0, -0.6f});
  Steer("bo", {0, 0.3f});
  ASSERT_TRUE(client_.RunUntil([&] { return !GoneTiles().empty(); }, 1.5));
  Frames(2);
  EXPECT_TRUE(GoneTiles().front()->GetInChildren<AudioSource>());
  Steer("bo", {0, 0});
  Seconds(0.5);
  Picture("hexagon-round");
  Steer(kMe, {-0.6f, 0});
  ASSERT_TRUE(AwaitText("Hexagon Jump/Alive", "2", 3));
  EXPECT_EQ(TextOf("Hexagon Jump/Total"), "3");
  EXPECT_GT(Music().Pitch, 1);
  EXPECT_FALSE(Shows("Eliminated"));

  ASSERT_TRUE(Await("Won", 4));
  Seconds(0.7);
  Steer(kMe, {0, 0});
  EXPECT_TRUE(IsCrowned(kMe));
  Picture("hexagon-won");
  ASSERT_TRUE(Await("Round Over", 1));
  Seconds(1);
  EXPECT_FALSE(Music().IsPlaying() || Shows("Hexagon Jump/Alive"));
  EXPECT_THAT(GoneTiles(), testing::IsEmpty());
  Picture("hexagon-round-over");
  Seconds(3);
  EXPECT_FALSE(Below("Won") || Below("Round Over") || Below("Countdown"));
  EXPECT_TRUE(IsCrowned(kMe));
  Picture("hexagon-crown");
}

TEST_F(HexagonJump, TheFallenSeeTheWinnersCrownUntilTheWinnerLeaves) {
  Gather();
  ASSERT_TRUE(Await("Hexagon Jump/Alive", 14));
  Seconds(1);
  Steer("bo", {0, 0.4f});
  ASSERT_TRUE(Await("Eliminated", 4));
  Seconds(0.6);
  Picture("hexagon-eliminated");
  ASSERT_TRUE(IsCrowned("bo"));
  EXPECT_FALSE(Shows("Won"));

  const SceneObject& view = Player("bo").Object();
  const SceneObject& crown = *Player("bo").Object().FindBelow("Crown");
  Leave("bo");
  Seconds(2);
  EXPECT_FALSE(crown.IsBelow(view));
}

// The warm-up panel of the next round must not come back with the last seconds of the one before.
TEST_F(HexagonJump, TheNextWarmUpShowsItsOwnSecondsFromItsFirstFrame) {
  Gather();
  ASSERT_TRUE(Await("Hexagon Jump/Alive", 14));
  Seconds(1);
  Steer("bo", {0, 0.4f});
  ASSERT_TRUE(Await("Round Over", 6));
  ASSERT_TRUE(client_.RunUntil([&] { return Shows("Hexagon Jump/Warm-up"); }, 10));
  EXPECT_EQ(TextOf("Warm-up/Seconds"), std::to_string(RoundedSeconds(WarmupLeft()))) << WarmupLeft() << " s left";
}

TEST_F(HexagonJump, LeavingInTheCountdownAndComingBackJoinsTheMusicInTime) {
  Gather();
  ASSERT_TRUE(Await("Countdown/3", 11));
  Enter("Clubs_Large");
  Seconds(2.5);
  Enter("Hexagon_Small");
  EXPECT_FALSE(Shows("Hexagon Jump/Tutorial") || Shows("Hexagon Jump/Waiting") || Below("Countdown"));
  ASSERT_TRUE(AwaitText("Hexagon Jump/Total", "2", 0));
  const sim::Frame& frame = client_.Verified();
  const float elapsed = static_cast<float>(frame.Number - frame.GetSingleton<sim::HexagonMatch>().StartedAt) / 60;
  EXPECT_GT(elapsed, 1);
  EXPECT_NEAR(Music().PlaybackTime(), elapsed, 0.15);
  EXPECT_TRUE(client_.RunUntil([&] { return !GoneTiles().empty(); }, 2));
}

TEST_F(HexagonJump, AfterAStallAtThreeTheCountdownShowsTheSimulationsDigit) { Stall(3, 2); }
TEST_F(HexagonJump, AfterAStallThroughItsBeginningTheCountdownComesInStep) { Stall(5.5f, 5); }
TEST_F(HexagonJump, AfterAStallThroughTheRoundsBeginningTheCountdownShowsGo) { Stall(4, 4.5); }

// A scene that was open before its game outlives it. When the link is lost and the game begins again, the tiles must
// still be drawn.
TEST_F(HexagonJump, TheTilesAreDrawnInAGameThatBeginsAgainInTheirScene) {
  OpenMap("Hexagon_Small");
  Enter("Hexagon_Small");
  client_.Console("realtime.sim-connection-loss 12");
  client_.Engine.RunFor(25);
  ASSERT_EQ(&client_.MapScene(), scene_);
  ASSERT_TRUE(SimRunnerExtensions::IsSimDefaultGameRunning());

  // Each frame writes every tile.
  Renderer& tile = Object("Tile").Require<Renderer>();
  PropertyBlock block = tile.GetPropertyBlock();
  block.SetFloat("_Squash", 42);
  tile.SetPropertyBlock(block);
  Frames(2);
  EXPECT_NE(tile.GetPropertyBlock().GetFloat("_Squash"), 42);
}

TEST(HexagonMusic, SpeedsUpWithHalfOfASmallFieldOrAThirdOfALargeOneLeft) {
  for (const auto& [total, threshold] : {std::pair{-1, 1}, {2, 1}, {3, 2}, {8, 4}, {9, 3}, {10, 4}, {16, 6}}) {
    EXPECT_EQ(HexagonJumpGameUI::FinaleThreshold(total), threshold) << total;
  }
}

TEST(HexagonLook, ATransitionRunsFromItsSourcesColourToItsOwnAndLeavesTheRest) {
  HexagonDataAsset look;
  look.On = {.Color = {1, 0, 0, 1}, .Squash = 0.25f};
  look.OnToDisable = {.HasColor = true, .Color = {0, 0, 1, 0}, .ColorCurve = Curve::Linear(0, 0, 1, 1)};
  sim::HexagonData lengths;
  PropertyBlock block;
  look.Paint(sim::HexagonState::On, 0, lengths, block);

  struct Case {
    int Ticks;
    int Length;
    Color Expected;
  };
  for (const Case& at :
       {Case{0, 8, {1, 0, 0, 1}}, {4, 8, {0.5f, 0, 0.5f, 0.5f}}, {99, 8, {0, 0, 1, 0}}, {0, 0, {0, 0, 1, 0}}}) {
    lengths.OnToDisable = at.Length;
    look.Paint(sim::HexagonState::OnToDisable, at.Ticks, lengths, block);
    EXPECT_EQ(block.GetColor("_ColortoAdd"), at.Expected) << at.Ticks << " of " << at.Length;
    EXPECT_EQ(block.GetFloat("_Squash"), 0.25f);
  }
}

}  // namespace
}  // namespace tandemere::client
