/*
 * Plays rounds of the potato game against two steered peers or a spawned crowd, and compares the
 * interface with the verified frame of the simulation. The helpers read who is It from that frame
 * and steer the players by it, so a test can choose who loses a round. Waits carry the tests from
 * phase to phase, mostly by the texts on screen, and their limits also check that a phase comes in
 * time. Two plain checks, of the timer's colours and of the indicator's place on the border, call
 * the functions directly.
 */
#include <gmock/gmock.h>

#include "client/Avatars/PlayerInstances/PlayerInstance.h"
#include "client/Avatars/PlayerInstances/PlayerTuvletInstance.h"
#include "client/Avatars/Tuvlets/TuvletInstance.h"
#include "client/Play/Match/Tests/MatchFixture.h"
#include "client/Play/Tag/TagGameUI.h"
#include "platform/engine/assets/Preferences.h"
#include "platform/runner/Conversions.h"
#include "simulation/model/components/MatchComponents.h"
#include "simulation/model/components/PlayerComponents.h"

namespace tandemere::client {
namespace {

using testing::ElementsAre;
using testing::EndsWith;

constexpr char kSearching[] = "Searching for more players...";

class Tag : public MatchFixture {
 protected:
  void Gather() { MatchFixture::Gather("Forest_Large", TagGameUI::TUTORIAL_SHOWN); }

  std::string It() {
    // Returns at the first match. Between rounds nobody may be It, and the answer is then empty.
    for (const auto [entity, it, info] : client_.Verified().Filter<sim::TagGameIt, sim::PlayerInfo>()) {
      return info.AccountID.ToString();
    }
    return "";
  }
  /// Has whoever is It run at `prey` until the potato is theirs.
  bool PassPotatoTo(const std::string& prey) {
    // Asked again as time runs, so the hunter keeps turning towards its prey, and a new hunter
    // takes over if the potato goes to the third player. "bo" and "cy" must both have been added.
    const auto chase = [&] {
      for (const std::string id : {kMe, "bo", "cy"}) {
        const bool hunts = id == It() && id != prey;
        // Everyone but the hunter is told to stand still. Once the prey is It nobody hunts, so the
        // call that ends the chase has also let go of every stick.
        Steer(id, hunts ? glm::normalize(PlaceOf(prey) - PlaceOf(id)) : Vec2(0));
      }
      return It() == prey;
    };
    return client_.RunUntil(chase, 20);
  }
  /// Gets away from the others while a new It can't tag them.
  void Run(const std::string& account_id, Vec2 direction, double seconds) {
    Steer(account_id, direction);
    Seconds(seconds);
    Steer(account_id, Vec2(0));
  }
  /// The device stops for that long while the others play on, and then runs for a quarter of a second.
  void Stall(double seconds) {
    // A single frame that lasts the whole time. The display's frame clock counts only part of it,
    // while the simulation catches up on all of it.
    client_.Engine.RunFrames(1, seconds);
    Seconds(0.25);
  }
  /// Rounded as the timers show them; -1 outside the timer's phase.
  template <class Timer>
  long SecondsLeft() {
    // A running timer never gives -1, so tests wait for a phase to begin with SecondsLeft() >= 0.
    const Timer* timer = client_.Verified().TryGetSingleton<Timer>();
    return timer ? std::lround(runner::ToFloat(timer->Value)) : -1;
  }
  bool Wears(const std::string& account_id, const std::string& category) {
    return Player(account_id).Object().Require<PlayerTuvletInstance>().TuvletInstance()->FindPart(category);
  }

  /// The leaderboard's rows, with a star after the highlighted one.
  std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    for (const auto* row : Below("Tag/Rows")->GetAllInChildren<TagGameLeaderboardRow>()) {
      std::string& line = rows.emplace_back();
      // Each text leaves a space behind it, and the last space is then replaced by the mark: "3.
      // Ann 0 " becomes "3. Ann 0*".
      for (const UiText* text : row->Object().GetAllInChildren<UiText>()) line += text->Text() + " ";
      line.back() = row->Object().Find("Highlight")->Require<UiImage>().IsEnabled() ? '*' : '.';
    }
    return rows;
  }
};

TEST_F(Tag, TheTutorialPagesByTouchAndShowsOnceUntilItIsReset) {
  Enter("Forest_Large");
  ASSERT_TRUE(Shows("Tag/Tutorial"));
  EXPECT_EQ(TextOf("Tag/Lesson"), "Run from the player\nwith the hot potato!");
  EXPECT_EQ(TextOf("Tutorial Button/Label"), "Next");
  Picture("tag-tutorial-1");
  Tap("Tutorial Button");
  EXPECT_EQ(TextOf("Tag/Lesson"), "Don’t be the potato\nwhen the time runs out!");
  EXPECT_EQ(TextOf("Tutorial Button/Label"), "Done");
  Picture("tag-tutorial-2");
  Tap("Tutorial Button");
  EXPECT_FALSE(Shows("Tag/Tutorial"));
  // With no seconds to wait, the text has to be there already.
  EXPECT_TRUE(AwaitText("Waiting/Message", kSearching, 0));
  Picture("tag-searching");
  // The key is spelled out here, so a change of the stored name does not go unnoticed.
  EXPECT_EQ(client_.Resolve<Preferences>().GetInt("HotPotatoTutorialShown"), 1);

  // The first pass comes back without a reset and must not see the tutorial again; the second
  // deletes the mark first and must.
  for (const bool reset : {false, true}) {
    if (reset) client_.Console("tag.reset-tutorial");
    Enter("Clubs_Large");
    // The command belongs to the display, which is gone in this other map, so the console does not
    // know it.
    EXPECT_ANY_THROW(client_.Console("tag.reset-tutorial"));
    Enter("Forest_Large");
    EXPECT_EQ(Shows("Tag/Tutorial"), reset);
  }
}

TEST_F(Tag, ARoundIsLostAndTheNextWon) {
  Gather();
  ASSERT_TRUE(AwaitText("Ribbon/Words", "Get Ready", 1));
  EXPECT_FALSE(Shows("Tag/Waiting"));
  Seconds(1);
  Picture("tag-get-ready");
  ASSERT_TRUE(AwaitText("Countdown/Digit", "5", 5));
  EXPECT_FALSE(Shows("Tag/Card"));
  Picture("tag-countdown");
  ASSERT_TRUE(AwaitText("Countdown/Digit", "GO!", 6));
  ASSERT_TRUE(AwaitText("Timer/Seconds", "44s", 2));
  EXPECT_FALSE(Shows("Tag/Countdown"));

  // The local user holds the potato at the end of this round and so scores 0, while Bo and Cy get
  // 1 each.
  ASSERT_TRUE(PassPotatoTo(kMe));
  Run(kMe, {0, -1}, 0.7);
  // The potato takes the place of the hat, and whoever passes it on has the hat back.
  EXPECT_TRUE(Wears(kMe, "Potato") && !Wears(kMe, "Hat"));
  EXPECT_TRUE(!Wears("bo", "Potato") && Wears("bo", "Hat"));
  // The indicator points the way to someone else, so it stays hidden while the local user is It.
  EXPECT_FALSE(Shows("Indicator/Pin"));
  Picture("tag-it");
  ASSERT_TRUE(AwaitText("Timer/Seconds", "02s", 45));
  EXPECT_EQ(Below("Timer/Stopwatch")->Require<UiImage>().GetColor(), Find<TagGameUI>().GetTimeLeftTextColor(2));
  Picture("tag-last-seconds");
  ASSERT_TRUE(AwaitText("Ribbon/Words", "You Lose!", 3));
  Seconds(1);
  EXPECT_FALSE(Shows("Tag/Timer") || Shows("Tag/Leaderboard") || Wears(kMe, "Potato"));
  Picture("tag-lose");

  ASSERT_TRUE(Await("Tag/Leaderboard", 1.1));
  Seconds(1);
  EXPECT_TRUE(AwaitText("Waiting/Message", "Match is starting...", 0));
  // Bo and Cy are tied, so their order is left open here, and the next two checks look for them in
  // whichever row they have.
  EXPECT_THAT(Rows(), ElementsAre(EndsWith(" 1."), EndsWith(" 1."), "3. Ann 0*"));
  // The tags must appear letter by letter: a name is not read as markup.
  EXPECT_THAT(Rows(), testing::Contains(EndsWith(". <b>Bo</b> 1.")));
  EXPECT_THAT(Rows(), testing::Contains(EndsWith(". Cyrus the Consid... 1.")));
  Picture("tag-leaderboard");
  ASSERT_TRUE(AwaitText("Ribbon/Words", "Get Ready", 4));
  EXPECT_FALSE(Shows("Tag/Leaderboard") || Shows("Tag/Waiting") || Shows("Ribbon/Lost"));

  ASSERT_TRUE(Await("Tag/Timer", 12));
  ASSERT_TRUE(PassPotatoTo("bo"));
  Run("bo", {0, -1}, 0.7);
  // Takes Bo out of view to the left, so that the pin sits at the left border and leans that way.
  Run("bo", {-1, 0}, 1.5);
  ASSERT_TRUE(Shows("Indicator/Pin") && Shows("Indicator/Fire"));
  EXPECT_LT(Below("Tag/Indicator")->Position().x, 100);
  EXPECT_LT(Below("Indicator/Pin")->Up().x, -0.3);
  Picture("tag-indicator");
  ASSERT_TRUE(AwaitText("Ribbon/Words", "You Win!", 45));
  Seconds(1);
  EXPECT_FALSE(Shows("Indicator/Pin"));
  Picture("tag-win");
  Seconds(2);
  // Bo loses this round, so Cy has won both and leads with 2, ahead of one point each for the
  // other two.
  EXPECT_EQ(Rows().at(0), "1. Cyrus the Consid... 2.");
  Tap("Leaderboard/Close");
  EXPECT_FALSE(Shows("Tag/Leaderboard"));
}

TEST_F(Tag, AMatchThatEndsInItsSummaryLeavesOnlyTheSearchingMessage) {
  Gather();
  ASSERT_TRUE(client_.RunUntil([&] { return client_.Verified().TryGetSingleton<sim::MatchSummaryTimeLeft>(); }, 60));
  // Leaves too few players for another match while the summary is still running.
  Leave("cy");
  ASSERT_TRUE(AwaitText("Waiting/Message", kSearching, 1.9));
  // Long enough for the leaderboard to have come up, had the summary gone on as in a full round.
  Seconds(3);
  EXPECT_TRUE(AwaitText("Waiting/Message", kSearching, 0));
  EXPECT_FALSE(Shows("Tag/Leaderboard") || Shows("Tag/Card"));
}

TEST_F(Tag, TheLeaderboardGrowsForACrowdAndClosesWithItsMatch) {
  client_.Resolve<Preferences>().SetInt(TagGameUI::TUTORIAL_SHOWN, 1);
  Enter("Forest_Large");
  // With the local user that makes 18 players, more than the 15 rows that a leaderboard has by
  // default, so rows must be added.
  for (int i = 0; i < 17; ++i) {
    client_.Console("spawn.tuvlet BuddyWanderType");
    Frames(2);
  }
  ASSERT_TRUE(Await("Tag/Leaderboard", 60));
  Seconds(0.5);
  EXPECT_EQ(Rows().size(), 18u);
  Picture("tag-crowd");
  const SceneObject& rows = *Below("Tag/Rows");
  const float top = rows.Position().y;
  Press(0, {270, 380});
  // The finger moves up by 160 pixels in steps, with frames between them for the list to follow.
  // The check below asks for only 100.
  for (const float y : {380.f, 420.f, 480.f, 540.f}) {
    Move(0, {270, y});
    Frames(2);
  }
  Lift(0, {270, 540});
  EXPECT_GT(rows.Position().y, top + 100) << "A drag scrolls it.";
  // Ends the match by taking the crowd away, and the open leaderboard has to close with it.
  client_.Console("spawn.delete-tuvlets");
  ASSERT_TRUE(AwaitText("Waiting/Message", kSearching, 2));
  EXPECT_FALSE(Shows("Tag/Leaderboard"));
}

TEST_F(Tag, LeavingInTheCountdownAndComingBackPicksTheMatchUp) {
  Gather();
  ASSERT_TRUE(AwaitText("Countdown/Digit", "8", 3));
  Enter("Clubs_Large");
  Enter("Forest_Large");
  // The countdown began before this display existed, so no event announced it, and only the
  // catching up can have shown it.
  EXPECT_TRUE(Shows("Tag/Countdown"));
  EXPECT_FALSE(Shows("Tag/Card") || Shows("Tag/Waiting"));
  EXPECT_TRUE(Await("Tag/Timer", 10));
}

// A device that the system held up for a while shows the phase that the others show a quarter of a second later.
TEST_F(Tag, AfterAStallTheCardsAndTimersAreWhereTheSimulationIs) {
  Gather();
  ASSERT_TRUE(AwaitText("Ribbon/Words", "Get Ready", 1));
  // Outlasts the "Get Ready" card, so the display must come back in the countdown and not with the
  // rest of the card.
  Stall(2);
  EXPECT_FALSE(Shows("Tag/Card"));
  EXPECT_TRUE(Shows("Tag/Countdown"));
  EXPECT_EQ(TextOf("Countdown/Digit"), std::to_string(SecondsLeft<sim::MatchWarmupTimeLeft>()));

  ASSERT_TRUE(client_.RunUntil([&] { return SecondsLeft<sim::MatchTimeLeft>() >= 0; }, 10));
  Stall(2);
  EXPECT_TRUE(Shows("Tag/Timer"));
  // Padded to two digits, as in "02s".
  EXPECT_EQ(TextOf("Timer/Seconds"), Format("{0:02}s", SecondsLeft<sim::MatchTimeLeft>()));

  ASSERT_TRUE(client_.RunUntil([&] { return SecondsLeft<sim::MatchSummaryTimeLeft>() >= 0; }, 50));
  Stall(2);
  EXPECT_TRUE(Shows("Tag/Leaderboard"));
  EXPECT_TRUE(AwaitText("Waiting/Message", "Match is starting...", 0));
}

TEST_F(Tag, TheTimersColourChangesWhereTheSecondsRoundDown) {
  Enter("Forest_Large");
  const auto color = [&](float seconds) { return Find<TagGameUI>().GetTimeLeftTextColor(seconds); };
  EXPECT_EQ(color(5.6f), kWhite);
  // By RoundedSeconds 5.6 is still 6 and 5.5 is 5, so the colour changes between them. The bands
  // are 5 and 4 (down to 3.6), 3 and 2 (down to 1.6), then 1 and 0.
  for (const auto& [edge, inside] : {std::pair{5.5f, 3.6f}, {3.5f, 1.6f}, {1.5f, 0.f}}) {
    EXPECT_NE(color(edge), color(edge + 0.1f)) << edge;
    EXPECT_EQ(color(edge), color(inside)) << edge;
  }
}

TEST(PotatoIndicator, SitsWhereTheWayToItMeetsTheBorder) {
  // The screen is 1000 by 2000 with its centre at (500, 1000), and a margin of 70 leaves a border
  // from 70 to 930 and from 70 to 1930. The point (-360, 1400) is 860 left of the centre and 400
  // above it; the border is 430 away, half as far, so the pin sits 200 above the centre at (70,
  // 1200). A negative depth turns the direction round, and a point behind the exact centre, which
  // has no direction, goes to the top.
  const std::pair<Vec3, Vec2> cases[] = {
      {{3000, 1000, 5}, {930, 1000}},
      {{500, 2400, 5}, {500, 1930}},
      {{-360, 1400, 5}, {70, 1200}},
      {{700, -860, 5}, {600, 70}},
      // Behind the camera and to the left, which the projection puts above and to the right.
      {{700, 2860, -5}, {400, 70}},
      {{500, 1000, -5}, {500, 1930}},
  };
  for (const auto& [point, expected] : cases) {
    // Compared by distance, as the division along the way may leave a rounding error.
    EXPECT_LT(glm::distance(PotatoIndicator::GetIndicatorPosition(point, {1000, 2000}, 70), expected), 0.01f)
        << point.x;
  }
}

}  // namespace
}  // namespace tandemere::client
