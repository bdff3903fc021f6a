/*
 * Follows the loading screen through its cycle: it covers the view when a map unloads, closes over
 * a frozen picture of the old space, spins, and opens once the next map has loaded. The tests read
 * its state from the scene objects, by the camera's enabled state, the angles of the lid and cube,
 * and the texture of the picture. The last fixture renders offscreen and compares screenshots,
 * which it also joins into a film strip.
 */
#include "client/Shell/Tests/ShellTest.h"
#include "platform/core/Files.h"
#include "platform/engine/input/InputState.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Image.h"
#include "platform/engine/render/RenderSystem.h"
#include "platform/engine/ui/UiGraphic.h"
#include "tests/support/TestFiles.h"

namespace tandemere::client {
namespace {

class LoadingScreen : public ShellTest {
 protected:
  using ShellTest::ShellTest;

  void SetFlag(const std::string& variant) {
    // Has to come first, since it clears the messages sent so far and sets off the experiment
    // requests that the next line answers.
    Configure();
    AnswerExperiments(variant);
  }
  bool IsShown() const { return screen_.FindBelow("Camera")->Require<Camera>().IsEnabled(); }
  float AngleOf(std::string_view name) const { return Angle(kIdentity, screen_.FindBelow(name)->LocalRotation()); }
  std::shared_ptr<Texture> FrozenPicture() const {
    return screen_.FindBelow("Picture")->Require<UiImage>().GetTexture();
  }
  bool RunUntilHidden() {
    // Gives false if the screen is still shown when the limit runs out, which one test expects.
    return client_.RunUntil([this] { return !IsShown(); }, 5);
  }

  SceneObject& screen_ = RootObject("Loading Screen");
};

TEST_F(LoadingScreen, SpinsUntilTheFirstMapHasLoadedAndOpensOnlyAtTheEndOfATurn) {
  SetFlag("on");
  client_.Engine.RunFor(9.2);
  ASSERT_TRUE(IsShown());
  // Makes sure that the map arrives in the middle of a turn, or the check below would prove
  // nothing.
  ASSERT_GT(AngleOf("Cube Parent"), 10);
  Load("Forest_Large");
  // Stops as soon as the lid moves. The cube being back near its starting angle at that moment
  // shows that the opening waited for the end of the turn.
  ASSERT_TRUE(client_.RunUntil([this] { return AngleOf("Lid") > 1; }, 1));
  EXPECT_LT(AngleOf("Cube Parent"), 0.5f);
  EXPECT_TRUE(RunUntilHidden());
}

TEST_F(LoadingScreen, ShowsNothingWhileTheFlagIsOff) {
  SetFlag("off");
  Load("Forest_Large");
  Unload("Forest_Large");
  EXPECT_FALSE(IsShown());
}

TEST_F(LoadingScreen, ALateAnswerAndMenuScenesLeaveTheSpaceUncovered) {
  Load("Forest_Large");
  SetFlag("on");
  EXPECT_FALSE(IsShown());
  // Loaded directly into the scenes, without the scene manager, but unloaded through it. Only the
  // unloading of the map brings up the screen.
  scenes_.LoadNow("PhotoStudio", Node::Parse(R"({"objects": []})"));
  Unload("PhotoStudio");
  EXPECT_FALSE(IsShown());
  Unload("Forest_Large");
  EXPECT_TRUE(IsShown());
}

TEST_F(LoadingScreen, AnUnloadDuringTheOpeningStartsAgainWithAPictureOfThePresentSize) {
  SetFlag("on");
  Load("Forest_Large");
  ASSERT_TRUE(client_.RunUntil([this] { return AngleOf("Lid") > 100; }));
  // Changed before the unload, so that a picture kept from an earlier size would be noticed.
  client_.Resolve<Screen>().Width = 700;
  Unload("Forest_Large");
  EXPECT_EQ(FrozenPicture()->Width(), 700);
  // No map follows, so the screen stays up for the whole wait. By then the lid has closed again
  // and the picture has been let go.
  EXPECT_FALSE(RunUntilHidden());
  EXPECT_LT(AngleOf("Lid"), 0.5f);
  EXPECT_EQ(FrozenPicture(), nullptr);
}

/// The share of the pixels that plainly differ.
double Difference(const Image& a, const Image& b) {
  // The bytes become ints before the subtraction, so it can go below zero without wrapping.
  const auto differs = [](uint8_t x, uint8_t y) { return std::abs(x - y) > 24; };
  int different = 0;
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width(); ++x) {
      const Color32 p = a.GetPixel(x, y);
      const Color32 q = b.GetPixel(x, y);
      // A pixel counts once, however many of its channels differ. The loops follow the size of the
      // first image, so the second must be at least as large.
      different += differs(p.R, q.R) || differs(p.G, q.G) || differs(p.B, q.B);
    }
  }
  return static_cast<double>(different) / (a.Width() * a.Height());
}

class LoadingScreenPictures : public LoadingScreen {
 protected:
  LoadingScreenPictures() : LoadingScreen({.Width = 216, .Height = 384, .Display = DisplayMode::Offscreen}) {
    render_.RenderInterval = std::numeric_limits<int>::max();
  }

  /// Also adds it to the film strip.
  Image Shoot() {
    Image picture = render_.Screenshot();
    strip_.Paste(picture, shots_++ * picture.Width(), 0);
    return picture;
  }

  RenderSystem& render_ = client_.Resolve<RenderSystem>();
  // Room for the seven shots of the test below, the last at x = 6 * 216 = 1296. Another shot needs
  // a wider strip.
  Image strip_{216 * 7, 384};
  int shots_ = 0;
};

TEST_F(LoadingScreenPictures, AChangeOfMapFreezesClosesSpinsAndOpens) {
  client_.Join("Clubs_Large");
  AnswerExperiments("on");
  client_.Engine.RunFor(1);
  Image old_space;
  // The pixels are taken at this moment because the frozen picture is gone once the lid has
  // closed.
  const Subscription unloading = scene_manager_.SceneUnloadBeginAction.Subscribe(
      [&](const std::string&) { old_space = FrozenPicture()->Pixels(); });
  client_.Host.Deliver(client_.JoinRequest("Fishing_Large"));
  ASSERT_TRUE(client_.RunUntil([this] { return IsShown(); }));
  // The first view of the screen must look like the space it replaces, with less than one pixel in
  // a hundred changed.
  EXPECT_LT(Difference(Shoot(), old_space), 0.01);
  for (const double seconds : {0.2, 0.3}) {
    client_.Engine.RunFor(seconds);
    Shoot();
  }
  ASSERT_TRUE(client_.RunUntil([this] { return !FrozenPicture(); }));
  const Image closed = Shoot();
  EXPECT_GT(Difference(closed, old_space), 0.8);
  client_.Engine.RunFor(0.3);
  Shoot();
  ASSERT_TRUE(client_.RunUntil([this] { return screen_.Find("Cube Parent")->LocalScale().x > 2.5f; }));
  Shoot();
  ASSERT_TRUE(RunUntilHidden());
  EXPECT_GT(Difference(Shoot(), closed), 0.8);
  EXPECT_EQ(scenes_.Active().Name(), "Fishing_Large");
  strip_.SavePng(testing_support::ScreenshotPath("loading-screen.png"));
}

}  // namespace
}  // namespace tandemere::client
