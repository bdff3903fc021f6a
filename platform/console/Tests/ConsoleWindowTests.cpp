/*
 * Drives the console window through a whole offscreen engine, with injected keys, text and touches
 * in place of a player. Each helper injects its input and then runs several frames, because a line
 * entered in one frame is executed in a later one. The tests look at the effects: the numbers a
 * command received, which input still reaches the game, and pixels of the rendered picture.
 */
#include <gmock/gmock.h>

#include "platform/console/Console.h"
#include "platform/core/Files.h"
#include "platform/engine/input/InputState.h"
#include "platform/engine/render/RenderSystem.h"
#include "platform/engine/ui/UiEventSystem.h"
#include "tests/engine/TestEngine.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestFiles.h"

namespace tandemere::console {
namespace {

using engine::Key;
using testing::ElementsAre;
using testing::IsEmpty;

class ConsoleWindowTest : public testing::Test {
 protected:
  ConsoleWindowTest() {
    RegisterConsole(*engine_);
    engine_.Load(R"([{"components": {"Camera": {}}}, {"template": "ui/Console.json"}])");
    // Stores its argument, so the order and values of `rolls_` show which lines ran.
    roll_ =
        engine_->Get<Console>().Add("dice.roll sides", "Rolls a die", [this](int sides) { rolls_.push_back(sides); });
  }

  void Press(Key key) {
    input_.InjectKey(key, true);
    input_.InjectKey(key, false);
    engine_.RunFrames(4);
  }
  void Type(std::string text) {
    input_.InjectText(std::move(text));
    engine_.RunFrames(2);
  }
  void Tap(engine::Vec2 pixel) {
    input_.InjectTouch(0, engine::TouchAction::Down, pixel);
    input_.InjectTouch(0, engine::TouchAction::Up, pixel);
    engine_.RunFrames(6);
  }
  engine::Image Screenshot(const std::string& name) {
    engine::Image picture = engine_->Get<engine::RenderSystem>().Screenshot();
    picture.SavePng(testing_support::ScreenshotPath(name));
    return picture;
  }

  testing_support::TestEngine engine_{{.Display = engine::DisplayMode::Offscreen}};
  testing_support::LogCapture log_;
  engine::InputState& input_ = engine_->Get<engine::InputState>();
  std::vector<int> rolls_;
  // The last member, so the command is withdrawn before the list it writes to and the engine are
  // destroyed.
  core::Subscription roll_;
};

TEST_F(ConsoleWindowTest, RunsWhatIsTypedCompletedRecalledOrTapped) {
  Press(Key::BackQuote);
  // Tab completes "di" to "dice.roll ", so typing 6 rolls 6. Up recalls that line, and a 0 typed
  // behind it makes 60. The tap puts "dice.roll " in again, ready for the 4.
  Type("di");
  Press(Key::Tab);
  Type("6");
  Press(Key::Enter);
  Press(Key::UpArrow);
  Type("0");
  Press(Key::Enter);
  Tap({60, 490});
  Type("4");
  Press(Key::Enter);
  EXPECT_THAT(rolls_, ElementsAre(6, 60, 4));

  Type("help");
  Press(Key::Enter);
  Screenshot("console.png");
  EXPECT_THAT(log_.Failures(), IsEmpty());
}

TEST_F(ConsoleWindowTest, KeepsKeysAndFingersFromTheGameOnlyWhileItShows) {
  // The key goes down once and is never released, so the second round shows that a held key is the
  // game's again after the console closes.
  input_.InjectKey(Key::Space, true);
  for (const bool visible : {true, false}) {
    engine_->Get<Console>().SetVisible(visible);
    engine_.RunFrames(4);
    EXPECT_EQ(input_.IsKeyHeld(Key::Space), !visible);
    EXPECT_EQ(engine_->Get<engine::UiEventSystem>().Raycast({270, 800}).empty(), !visible);
  }
}

TEST_F(ConsoleWindowTest, TheStatisticsOverlayDrawsAndLetsFingersThrough) {
  // Taken before the overlay is loaded; the same pixel must change afterwards, although a raycast
  // there still finds nothing.
  const engine::Color32 before = Screenshot("statistics.png").GetPixel(520, 800);
  engine_.Load(R"({"template": "ui/Statistics.json"})");
  engine_.RunFrames(5);
  EXPECT_NE(Screenshot("statistics.png").GetPixel(520, 800), before);
  EXPECT_THAT(engine_->Get<engine::UiEventSystem>().Raycast({520, 800}), IsEmpty());
}

}  // namespace
}  // namespace tandemere::console
