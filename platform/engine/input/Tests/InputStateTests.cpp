/*
 * The tests drive an InputState that has no engine: they inject events, call BeginFrame by hand in
 * place of the engine's frames, and read the state back. Injected events stay queued until
 * BeginFrame, so the number of those calls decides what each expectation sees.
 */
#include <gtest/gtest.h>

#include "platform/engine/input/InputState.h"

namespace tandemere::engine {
namespace {

TEST(InputState, AQuickSwipeSpansTwoFramesAndTheLiftedFingerIsListedInItsLast) {
  InputState input;
  input.InjectTouch(4, TouchAction::Down, {10, 20});
  input.InjectTouch(4, TouchAction::Move, {15, 20});
  input.InjectTouch(4, TouchAction::Up, {18, 24});
  // Nothing is listed yet, since no frame has begun.
  EXPECT_EQ(input.TouchCount(), 0);

  input.BeginFrame();
  ASSERT_EQ(input.TouchCount(), 1);
  EXPECT_EQ(input.Touches()[0].Phase, TouchPhase::Began);
  EXPECT_EQ(input.Touches()[0].Position, Vec2(10, 20));

  input.BeginFrame();
  ASSERT_EQ(input.TouchCount(), 1);
  EXPECT_EQ(input.Touches()[0].Phase, TouchPhase::Ended);
  // Move and Up share this frame, so the delta runs from the landing point: 18 - 10 = 8 and 24 -
  // 20 = 4.
  EXPECT_EQ(input.Touches()[0].Delta, Vec2(8, 4));

  input.BeginFrame();
  EXPECT_EQ(input.TouchCount(), 0);
}

TEST(InputState, FingersKeepTheirLandingOrderAndStrayEventsAreIgnored) {
  InputState input;
  for (int finger : {7, 2, 5}) input.InjectTouch(finger, TouchAction::Down, {1, 1});
  input.InjectTouch(9, TouchAction::Move, {1, 1});
  input.InjectTouch(8, TouchAction::Down, {NAN, 1});
  input.BeginFrame();
  input.InjectTouch(2, TouchAction::Up, {1, 1});
  input.InjectTouch(2, TouchAction::Down, {3, 3});
  // This frame takes only the lift of finger 2. Its new Down waits for the following frame, where
  // the finger joins the end of the list, giving 7, 5, 2.
  input.BeginFrame();
  input.BeginFrame();

  std::vector<int> fingers;
  for (const Touch& touch : input.Touches()) fingers.push_back(touch.FingerId);
  EXPECT_EQ(fingers, (std::vector{7, 5, 2}));
  EXPECT_EQ(input.Touches()[0].Phase, TouchPhase::Stationary);
  EXPECT_EQ(input.Touches()[2].Phase, TouchPhase::Began);
}

TEST(InputState, AKeyTappedBetweenFramesIsHeldForOne) {
  InputState input;
  input.InjectKey(Key::Space, true);
  input.InjectKey(Key::Space, false);
  input.BeginFrame();
  EXPECT_TRUE(input.WasCapturedKeyPressed(Key::Space));
  // Capturing works at once, without another BeginFrame, and hides the key only from IsKeyHeld.
  input.SetKeyboardCaptured(true);
  EXPECT_FALSE(input.IsKeyHeld(Key::Space));
  EXPECT_TRUE(input.IsCapturedKeyHeld(Key::Space));
  input.BeginFrame();
  EXPECT_FALSE(input.IsCapturedKeyHeld(Key::Space));
}

TEST(InputState, TheMouseActsAsAFingerAndAFingerAsTheMouse) {
  InputState input;
  input.InjectMouseMove({5, 6});
  input.InjectMouseButton(0, true);
  input.BeginFrame();
  ASSERT_EQ(input.TouchCount(), 1);
  EXPECT_EQ(input.Touches()[0].FingerId, InputState::kMouseFinger);
  EXPECT_EQ(input.Touches()[0].Position, Vec2(5, 6));

  input.InjectReleaseAll();
  input.BeginFrame();
  EXPECT_EQ(input.Touches()[0].Phase, TouchPhase::Canceled);
  EXPECT_FALSE(input.IsMouseButtonHeld(0));

  input.InjectTouch(0, TouchAction::Down, {30, 40});
  input.BeginFrame();
  EXPECT_TRUE(input.IsMouseButtonHeld(0));
  EXPECT_EQ(input.MousePosition(), Vec2(30, 40));
  input.SetTouchesActAsMouse(false);
  EXPECT_FALSE(input.IsMouseButtonHeld(0));
  EXPECT_EQ(input.MousePosition(), Vec2(5, 6));
}

}  // namespace
}  // namespace tandemere::engine
