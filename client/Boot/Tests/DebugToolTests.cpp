/*
 * Tests the debug commands and the debug overlay from the outside, by console lines and simulated
 * touches. The command tests run in both build variants. With TD_DEBUG_TOOLS undefined, one
 * further test checks that the overlay is absent; with it defined, the DebugOverlay fixture finds
 * controls by name, taps them and checks the effect on the client.
 */
#include "client/Avatars/AudioManager/AudioManager.h"
#include "client/Avatars/PartyCache/PartyCache.h"
#include "client/Avatars/PlayerInstances/PlayerInstanceManager.h"
#include "client/Boot/Debug/DebugUIRoot.h"
#include "client/Shell/Tests/ShellTest.h"
#include "platform/console/Console.h"
#include "platform/console/ToolPanel.h"
#include "platform/core/Files.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/ui/Controls.h"
#include "platform/engine/ui/Label.h"
#include "tests/client/TouchScreen.h"
#include "tests/support/TestFiles.h"

namespace tandemere::client {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

TEST_F(ShellTest, GraphicsCommandsTakeOnlyValuesThatExist) {
  client_.Console("gfx.fps 45");
  // Zero is not taken as a frame rate, so the 45 set just before must survive.
  client_.Console("gfx.fps 0");
  EXPECT_EQ(client_.Engine->TargetFrameRate, 45);
  EXPECT_EQ(client_.Console("gfx.quality 1"), "1");
  // These are the nearest values outside the accepted range on either side. The plain query
  // afterwards shows that a refused value leaves the old one, 1, in place.
  for (const char* line : {"gfx.quality 3", "gfx.quality -1"}) {
    EXPECT_EQ(client_.Resolve<console::Console>().Execute(line).Result, console::Outcome::Refused);
  }
  EXPECT_EQ(client_.Console("gfx.quality"), "1");
  EXPECT_EQ(client_.Console("gfx.render-interval 3"), "3");
}

TEST_F(ShellTest, MemoryCommandsUnloadUnusedAssetsAndTheEngine) {
  // A weak pointer watches the asset without keeping it alive. It is still there after two frames,
  // so its later expiry can be put down to the command.
  const std::weak_ptr<Template> unused = client_.Engine->Content().Load<Template>("maps/Forest_Large.json");
  client_.Engine.RunFrames(2);
  EXPECT_FALSE(unused.expired());
  client_.Console("memory.unload-and-collect");
  client_.Engine.RunFrames(2);
  EXPECT_TRUE(unused.expired());
  client_.Console("memory.unload-engine");
  EXPECT_TRUE(client_.Engine->QuitRequested);
}

TEST(MemorySnapshots, AreWrittenAndDeletedAndAFailureIsLogged) {
  const testing_support::LogCapture log;
  const testing_support::TemporaryFolder data;
  testing_support::TestClient client({.DataFolder = data.Path()});
  const std::string folder = JoinPath(data.Path(), "Memory");
  // Deleting before any snapshot exists must not log a failure; the check at the end allows
  // exactly one, from the blocked folder.
  client.Console("memory.delete-snapshots");
  client.Console("memory.take-snapshot");
  ASSERT_THAT(ListFiles(folder), ElementsAre(testing::MatchesRegex("20..-..-..T..:..:..\\.snap")));
  EXPECT_THAT(ReadFile(JoinPath(folder, ListFiles(folder)[0])), HasSubstr("  SceneManager: 1\n"));
  client.Console("memory.delete-snapshots");
  EXPECT_THAT(ListFiles(folder), ElementsAre());

  // A plain file under the folder's name makes creating the folder fail, which brings about the
  // logged error.
  data.Write("Memory", "a file in the folder's place");
  client.Console("memory.take-snapshot");
  EXPECT_THAT(log.Failures(), ElementsAre(HasSubstr("TakeMemorySnapshot failed to create at " + folder)));
}

#ifndef TD_DEBUG_TOOLS

TEST_F(ShellTest, ThereIsNoDebugOverlay) {
  EXPECT_EQ(scenes_.Persistent().Services().TryResolve<DebugUIRoot>(), nullptr);
  EXPECT_EQ(scenes_.Persistent().FindComponent<console::ToolPanel>(Search::IncludeInactive), nullptr);
}

#else

// Drives the overlay by touch at pixel positions. Show switches the overlay on directly, so that
// tests of its controls need not repeat the long press. The log capture is there for tests that
// also expect no failures.
class DebugOverlay : public testing_support::TouchScreen {
 protected:
  SceneObject& Control(std::string_view name) { return Require(overlay_.FindBelow(name), "control"); }

  void Hold(Vec2 pixel, double seconds) {
    Press(0, pixel);
    Seconds(seconds);
    Lift(0, pixel);
    Frames(2);
  }
  /// Touches a control at a share of its width.
  void Tap(const SceneObject& control, float along = 0.5f, double seconds = 0.05) {
    // Corners 0 and 2 are opposite ones, so they give both extents. For a control from x = 100 to
    // 300, a share of 0.25 touches x = 150, at half height.
    const auto corners = control.Require<UiRect>().WorldCorners();
    Hold({Lerp(corners[0].x, corners[2].x, along), (corners[0].y + corners[2].y) / 2}, seconds);
  }
  void Show() {
    overlay_.SetActive(true);
    Frames(2);
  }

  testing_support::LogCapture log_;
  SceneObject& overlay_ = client_.Resolve<DebugUIRoot>().Object();
  console::Console& console_ = client_.Resolve<console::Console>();
};

TEST_F(DebugOverlay, ComesAndGoesWithAPressOfMoreThanFiveSeconds) {
  Frames(1);
  // The state carries over from case to case: 4.9 s leaves the overlay hidden, 5.1 s shows it and
  // 11 s hides it. The last hold spans two periods of five seconds, so it also proves that one
  // press flips only once.
  for (const auto& [seconds, shown] : {std::pair{4.9, false}, {5.1, true}, {11.0, false}}) {
    Hold({20, 940}, seconds);
    EXPECT_EQ(overlay_.IsActive(), shown) << seconds;
  }
}

TEST_F(DebugOverlay, FiveFingersHeldForASecondFlipTheConsole) {
  // Four fingers never count, however long they stay. The two short holds add up to 1.2 s and
  // still do nothing, so the time must start afresh with each press.
  for (const auto& [fingers, seconds, shown] :
       {std::tuple{4, 3.0, false}, {5, 0.5, false}, {5, 0.7, false}, {5, 1.1, true}}) {
    for (int finger = 0; finger < fingers; ++finger) Press(finger, {100 + 50 * finger, 300});
    Seconds(seconds);
    for (int finger = 0; finger < fingers; ++finger) Lift(finger, {100 + 50 * finger, 300});
    Seconds(2);
    EXPECT_EQ(console_.IsVisible(), shown) << fingers << " for " << seconds;
  }
}

TEST_F(DebugOverlay, EachSwitchWorksItsTargetAndFollowsIt) {
  Show();
  const Scene& root = overlay_.GetScene();
  // Counts the tool panels that are really on screen, across all root objects of the scene,
  // leaving out those that hide their tree.
  const auto shown_panels = [&root] {
    std::vector<const console::ToolPanel*> panels;
    for (const SceneObject* top : root.Roots()) {
      for (const auto* panel : top->GetAllInChildren<console::ToolPanel>()) {
        if (panel->IsActiveAndEnabled() && !panel->HidesTree()) panels.push_back(panel);
      }
    }
    return panels.size();
  };
  // Checked before each tap and once after the loop, so it runs from 0 to 4: each switch must
  // bring up exactly one panel and leave the earlier ones up.
  size_t expected = 0;
  for (const char* name : {"Statistics", "Sim graph", "Sim stats", "Console"}) {
    EXPECT_EQ(shown_panels(), expected++) << name;
    Tap(Control(name));
    EXPECT_TRUE(Control(name).Require<UiToggle>().IsOn()) << name;
  }
  EXPECT_EQ(shown_panels(), expected);
  // Hides the console from code, not by its switch; the switch has to follow its target.
  console_.SetVisible(false);
  Frames(1);
  EXPECT_FALSE(Control("Console").Require<UiToggle>().IsOn());
  EXPECT_THAT(log_.Failures(), ElementsAre());
}

TEST_F(DebugOverlay, SetsTheVolumeAndTheFrameRate) {
  Frames(1);
  // 45 is neither of the two rates the switch chooses, so the first tap has to settle on 30 before
  // the taps alternate.
  client_.Engine->TargetFrameRate = 45;
  Show();
  const AudioManager& audio = client_.Resolve<AudioManager>();
  Tap(Control("Sound"));
  EXPECT_EQ(audio.MainVolume(), 1);
  Tap(*Control("Volume").Find("Slider"), 0.25f);
  EXPECT_NEAR(audio.MainVolume(), 0.25f, 0.001f);
  EXPECT_EQ(Control("Volume").Find("Value")->Require<UiText>().Text(), "0.25");
  for (const int rate : {30, 60, 30}) {
    Tap(Control("Frame Rate"));
    EXPECT_EQ(client_.Engine->TargetFrameRate, rate);
  }
}

TEST_F(DebugOverlay, MovesTheCameraUntilTheMapChanges) {
  Join("Clubs_Large");
  Show();
  const float height = Camera::Main()->Object().Position().y;
  SceneObject& slider = *Control("Camera").Find("Slider");
  Tap(slider, 0.9f);
  Seconds(4);
  EXPECT_GT(Camera::Main()->Object().Position().y, height + 2);
  // Joining another map must put the slider back to 0, or the new map's camera would keep moving.
  Join("Forest_Large");
  EXPECT_EQ(slider.Require<UiSlider>().Value(), 0);
}

TEST_F(DebugOverlay, SpawnsWhileHeldDeletesAndListsTheSession) {
  Join("Clubs_Large");
  Show();
  // Held by reference, so each size() below sees the current players: one at first, two after a
  // short tap, and six after a hold of 1.4 s adds four.
  const auto& players = client_.Resolve<PlayerInstanceManager>().AllInstances();
  Tap(Control("Spawn"));
  Seconds(2);
  EXPECT_EQ(players.size(), 2u);
  Tap(Control("Wander"), 0.5f, 1.4);
  Seconds(2);
  EXPECT_EQ(players.size(), 6u);
  Tap(Control("Delete"));
  Seconds(3);

  auto& parties = client_.Resolve<PartyCache>();
  // The display skips a party unless both its participants and its privacy mode are known, so both
  // are supplied here.
  parties.UpdateSpaces("p", "elsewhere");
  parties.UpdateParticipants("p", {"al", "bo"});
  parties.UpdatePrivacyMode("p", PartyPrivacyMode::Locked);
  Tap(Control("Session"));
  // Only the end is compared, because a room prefix line may come first.
  EXPECT_THAT(Control("Facts").Require<UiText>().Text(),
              testing::EndsWith("Install mode: 'Hosted'\nInstaller name: ''\nNet app ID: 'test'\nAccount ID: 'me'\n"
                                "Space type: 'Open'\nSpace instance: 'Clubs_Large'\nPlayer characters: 1\n"
                                "Not in a party.\nParties (1):\n   party 'p' [locked] (2)\n"
                                "      user 'al'\n      user 'bo'"));
}

TEST_F(DebugOverlay, OnlyThreeQuickTapsCrash) {
  // In this style the death test runs the test again in a fresh child process, which suits a
  // client that may have threads running.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  Show();
  // The pause before each tap spreads any three of these over more than 1.2 s, so none may crash.
  // The tap after the loop follows the fourth without a pause, which makes the last three quick
  // enough.
  for (int tap = 0; tap < 4; ++tap) {
    Seconds(0.6);
    Tap(Control("Crash"));
  }
  EXPECT_DEATH(Tap(Control("Crash")), "");
}

#endif

}  // namespace
}  // namespace tandemere::client
