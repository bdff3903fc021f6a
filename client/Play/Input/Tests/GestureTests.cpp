/*
 * Drives the gesture processors with simulated input and compares what they raise, in order, with
 * the expected lines. A line starts with 1 or 2 for the processor of one or two fingers. Taken
 * hands over the lines so far and empties the list, so a check covers what was raised since the
 * call before.
 */
#include <gmock/gmock.h>

#include "client/Play/Input/TouchGestureProcessor.h"
#include "tests/client/TouchScreen.h"

namespace tandemere::client {
namespace {

using testing::ElementsAre;

constexpr Vec2 kSpot{200, 500};

/// Writes down what the shipped processors raise, leaving out repeats.
class Gestures : public testing_support::TouchScreen {
 protected:
  void SetUp() override {
    scene_ = &client_.Engine.Load(R"([{"template": "input/Gestures.json"},
        {"components": {"Canvas": {}}, "children": [{"template": "ui/IconButton.json",
                                                     "components": {"UiRect": {"anchor": "BottomLeft"}}}]}])");
    Listen("One Finger", "1");
    Listen("Two Fingers", "2");
    Frames(1);
  }

  std::vector<std::string> Taken() { return std::exchange(raised_, {}); }

 private:
  void Listen(std::string_view object, const std::string& label) {
    const auto note = [this, label](const std::string& what) {
      // The continued event can come frame after frame, so a line equal to the last one is
      // dropped. The same line may return after a different one.
      if (raised_.empty() || raised_.back() != label + what) raised_.push_back(label + what);
    };
    auto& processor = Object(object).Require<TouchGestureProcessor>();
    subscriptions_ += processor.OnGestureStarted.Subscribe(
        [=](Vec2 at, float magnitude) { note(Format(" start {0},{1} {2}", at.x, at.y, magnitude)); });
    subscriptions_ += processor.OnGestureContinued.Subscribe(
        [=](Vec2, float, bool non_tap) { note(non_tap ? " non-tap" : " maybe tap"); });
    subscriptions_ += processor.OnGestureEnded.Subscribe([=] { note(" end"); });
    subscriptions_ += processor.OnTapConfirmed.Subscribe(
        [=](int count, Vec2 at) { note(Format(" taps {0} at {1},{2}", count, at.x, at.y)); });
  }

  std::vector<std::string> raised_;
  Subscriptions subscriptions_;
};

TEST_F(Gestures, QuickTapsAreConfirmedTogetherAfterAPause) {
  Tap(kSpot);
  // No tap is confirmed yet, as another may still follow.
  EXPECT_THAT(Taken(), ElementsAre("1 start 200,500 0", "1 maybe tap", "1 end"));
  Tap({300, 400});
  Taken();
  Seconds(0.3);
  // The count covers both taps, while the position is that of the second.
  EXPECT_THAT(Taken(), ElementsAre("1 taps 2 at 300,400"));
}

TEST_F(Gestures, AHoldADragOrATouchOnTheUiCancelsTheTaps) {
  Tap(kSpot);
  Taken();
  Press(0, kSpot);
  // Long enough for the touch to stop being a possible tap. Its end then confirms neither itself
  // nor the tap before it.
  Seconds(0.2);
  Lift(0, kSpot);
  Seconds(0.3);
  EXPECT_THAT(Taken(), ElementsAre("1 start 200,500 0", "1 maybe tap", "1 non-tap", "1 end"));

  // The threshold is 5.4 pixels.
  for (const float dragged : {5.f, 6.f}) {
    Press(0, kSpot);
    Lift(0, kSpot + Vec2(dragged, 0));
    Seconds(0.3);
    // After 5 pixels the tap still counts, and is placed where the finger landed, not at 205.
    // After 6 the gesture's end is the last line.
    EXPECT_EQ(Taken().back(), dragged == 5 ? "1 taps 1 at 200,500" : "1 end");
  }

  Tap(kSpot);
  Taken();
  // This lands on the icon button in the bottom left corner. It raises nothing itself, and the
  // pending tap at kSpot is cancelled with it.
  Tap({40, 40});
  Seconds(0.3);
  EXPECT_THAT(Taken(), ElementsAre());
}

TEST_F(Gestures, ASecondFingerEndsTheFirstOnesGestureWithoutATap) {
  Press(0, kSpot);
  Frames(1);
  Press(1, {260, 580});
  Seconds(0.3);
  // The second gesture starts midway between the fingers, at (200 + 260) / 2 and (500 + 580) / 2.
  // Its magnitude is their distance: offsets of 60 and 80 give 100.
  EXPECT_THAT(Taken(), ElementsAre("1 start 200,500 0", "1 end", "2 start 230,540 100", "2 maybe tap", "2 non-tap"));
}

TEST_F(Gestures, TheRightMouseButtonStandsInForTwoFingers) {
  Input().InjectMouseMove(kSpot);
  Input().InjectMouseButton(1, true);
  Frames(1);
  // A single pointer has no spread, so the magnitude is 0.
  EXPECT_THAT(Taken(), ElementsAre("2 start 200,500 0"));
}

TEST_F(Gestures, OnlyTheHighestLayerListens) {
  // A lower layer doesn't take over, so the press below still starts a gesture.
  client_.Engine.Load(R"({"components": {"InputManager": {"layer": -1}}})");
  Press(0, kSpot);
  Frames(1);
  Scene& editor = client_.Engine.Load(R"({"components": {"InputManager": {"layer": 1}}})");
  Seconds(0.3);
  // Losing input to the higher layer ends the running gesture, with no tap confirmed afterwards.
  EXPECT_THAT(Taken(), ElementsAre("1 start 200,500 0", "1 end"));

  // The finger that stayed down throughout is followed in silence.
  client_.Engine->GetScenes().UnloadNow(editor);
  Frames(2);
  Lift(0, kSpot);
  Seconds(0.3);
  EXPECT_THAT(Taken(), ElementsAre());
  // Once that finger has lifted, a new press starts a gesture as usual.
  Tap(kSpot);
  EXPECT_THAT(Taken(), ElementsAre("1 start 200,500 0", "1 maybe tap", "1 end"));
}

}  // namespace
}  // namespace tandemere::client
