/*
 * Checks what keys, the stick and the jump button leave in SimInputProvider, reading its direction
 * and jump flag directly. Tests open a map, inject input, run a frame or two and compare.
 * InputSystem's bypass count is watched beside them, as it shows whether the jump button's claim
 * on a touch is still in force. Where a map's unloading is tested, no frame runs before the check,
 * so the teardown itself has to clean up.
 */
#include "client/Play/Input/InputManager.h"
#include "client/Play/Input/SimInputProvider.h"
#include "client/Play/Input/VirtualStick.h"
#include "platform/engine/ui/UiRect.h"
#include "platform/runner/Conversions.h"
#include "tests/client/TouchScreen.h"

namespace tandemere::client {
namespace {

constexpr Vec2 kThumb{150, 200};

class Controls : public testing_support::TouchScreen {
 protected:
  SimInputProvider& Provider() { return client_.Resolve<SimInputProvider>(); }
  int Bypasses() { return client_.Resolve<InputSystem>().TouchBypassCount(); }
  /// Reads the button and clears it, as a poll does.
  bool TakeJump() { return std::exchange(Provider().Button0, false); }

  testing::AssertionResult Walks(Vec2 expected) {
    const Vec2 actual(runner::ToFloat(Provider().Direction.X), runner::ToFloat(Provider().Direction.Y));
    // The tolerance covers the conversion to float and expected values cut to three decimals, such
    // as 0.707.
    if (glm::distance(actual, expected) < 0.002f) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the direction is " << actual.x << ", " << actual.y;
  }

  void TurnCamera(float yaw) {
    Object("Default Camera").SetRotation(Euler(22, yaw, 0));
    Frames(1);
  }

  void PushStick(Vec2 pixels) {
    Press(0, kThumb);
    Move(0, kThumb + pixels);
    Frames(2);
  }

  Vec2 JumpButton() {
    // Corners 0 and 2 are opposite, so their mean is the button's centre.
    const std::array<Vec3, 4> corners = Object("Jump Button").Require<UiRect>().WorldCorners();
    return Vec2(corners[0] + corners[2]) / 2.f;
  }
};

TEST_F(Controls, KeysWalkRelativeToTheCamera) {
  struct Case {
    const char* Map;
    float Yaw;
    std::vector<Key> Keys;
    Vec2 Direction;
  };
  // At yaw 0, up and down cancel and leave A's (-1, 0). At yaw 90 the camera's right is the
  // world's negative z, hence (0, -1). W with Shift gives 0.5 in Clubs_Large, while in TD2Template
  // an arrow with Shift keeps a length of 1.
  const std::vector<Case> cases{{"Clubs_Large", 0, {Key::W, Key::LeftShift}, {0, 0.5f}},
                                {"Clubs_Large", 0, {Key::UpArrow, Key::DownArrow, Key::A}, {-1, 0}},
                                {"Clubs_Large", 90, {Key::RightArrow}, {0, -1}},
                                {"Clubs_Large", 45, {Key::UpArrow}, {0.612f, 0.612f}},
                                {"TD2Template", 45, {Key::UpArrow, Key::LeftShift}, {0.707f, 0.707f}}};
  for (const Case& test : cases) {
    OpenMap(test.Map);
    TurnCamera(test.Yaw);
    for (const Key key : test.Keys) Input().InjectKey(key, true);
    Frames(1);
    EXPECT_TRUE(Walks(test.Direction));
    Input().InjectReleaseAll();
    Frames(1);
    EXPECT_TRUE(Walks({0, 0}));
    client_.Engine->GetScenes().UnloadNow(*scene_);
  }
}

TEST_F(Controls, TheStickSteersInProportionOnceUnlocked) {
  OpenMap("TD2Template");
  TurnCamera(90);
  // At this screen size, full deflection is 1100 / 6 / 2 pixels.
  PushStick({0, 45.83f});
  EXPECT_TRUE(Walks({0, 0}));
  Find<_DirectionVirtualStick>().SetLocked(false);
  Frames(1);
  // No new touch is needed, as the push was followed while locked. 45.83 is half of 91.67 pixels,
  // and at yaw 90 up the screen is the world's positive x.
  EXPECT_TRUE(Walks({0.5f, 0}));
  Move(0, kThumb + Vec2(200, 200));
  Frames(1);
  // 200 pixels on both axes is past full deflection, so the length is held to 1: 0.707 up becomes
  // x, and 0.707 right becomes negative z.
  EXPECT_TRUE(Walks({0.707f, -0.707f}));
  Lift(0, kThumb + Vec2(200, 200));
  Frames(2);
  EXPECT_TRUE(Walks({0, 0}));
}

TEST_F(Controls, AWalkEndsWithItsMap) {
  OpenMap("Clubs_Large");
  PushStick({200, 0});
  ASSERT_TRUE(Walks({1, 0}));
  client_.Engine->GetScenes().UnloadNow(*scene_);
  EXPECT_TRUE(Walks({0, 0}));
}

TEST_F(Controls, JumpingDoesNotInterruptTheStick) {
  OpenMap("Clubs_Large");
  PushStick({200, 0});
  Press(1, JumpButton());
  // Finger 1 lifts before frame 3, so the flag is expected in frames 0 to 2. TakeJump clears it at
  // each read, so a held button has to set it anew every frame.
  for (int frame = 0; frame < 8; ++frame) {
    if (frame == 3) Lift(1, JumpButton());
    Frames(1);
    EXPECT_EQ(TakeJump(), frame < 3) << "frame " << frame;
    EXPECT_TRUE(Walks({1, 0})) << "frame " << frame;
  }
  EXPECT_EQ(Bypasses(), 0);
}

TEST_F(Controls, TheStickSteersWhileJumpIsHeld) {
  OpenMap("Clubs_Large");
  Press(1, JumpButton());
  Frames(1);
  // The jump finger landed first, so the stick's finger isn't the first one down.
  PushStick({200, 0});
  EXPECT_TRUE(TakeJump());
  EXPECT_TRUE(Walks({1, 0}));
  Lift(0, kThumb + Vec2(200, 0));
  Frames(2);
  EXPECT_TRUE(Walks({0, 0}));
}

TEST_F(Controls, TheJumpButtonsClaimEndsWithThePressingFinger) {
  OpenMap("Clubs_Large");
  // Another finger lands as it leaves, under another id or the same.
  for (const int next : {1, 0}) {
    Press(0, JumpButton());
    Lift(0, JumpButton());
    Frames(2);
    EXPECT_EQ(Bypasses(), 1);
    Press(next, kThumb);
    Frames(1);
    EXPECT_EQ(Bypasses(), 0);
    Lift(next, kThumb);
    Frames(2);
  }

  Input().InjectMouseMove(JumpButton());
  Input().InjectMouseButton(0, true);
  Frames(1);
  EXPECT_EQ(Bypasses(), 1);
  // The button goes inactive while the mouse still holds it, so the claim must end without the
  // button being there for the release.
  Object("Controls").SetActive(false);
  Input().InjectMouseButton(0, false);
  Frames(2);
  EXPECT_EQ(Bypasses(), 0);

  Object("Controls").SetActive(true);
  Frames(1);
  Press(0, JumpButton());
  Frames(1);
  EXPECT_EQ(Bypasses(), 1);
  client_.Engine->GetScenes().UnloadNow(*scene_);
  EXPECT_EQ(Bypasses(), 0);
}

}  // namespace
}  // namespace tandemere::client
