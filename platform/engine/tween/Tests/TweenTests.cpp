/*
 * Checks the easing curves against worked values, then runs tweens on a scene object frame by
 * frame and compares its transform with positions computed by hand. The fixture owns the engine
 * and one object, and a counter shows how often callbacks ran. Most tests step in quarters of a
 * second and use linear easing, so the expected numbers follow from elapsed time alone.
 */
#include <gmock/gmock.h>

#include "platform/engine/tween/Tweens.h"
#include "tests/engine/TestEngine.h"
#include "tests/support/LogCapture.h"

namespace tandemere::engine {
namespace {

TEST(Eases, MatchTheirKnownValues) {
  // OutBounce at 0.5 mirrors the In form: 0.5 * 2.75 = 1.375 falls in the second hop, which gives
  // 0.25 - 0.015625, and 1 minus that is 0.765625. The InExpo curve alone would give about 0.001
  // at 0, outside the tolerance, so that row checks the exact end.
  const std::tuple<Ease, float, float> cases[] = {{Ease::Linear, 0.3f, 0.3f},
                                                  {Ease::OutQuad, 0.5f, 0.75f},
                                                  {Ease::InOutSine, 0.25f, 0.14645f},
                                                  {Ease::InOutCubic, 0.75f, 0.9375f},
                                                  {Ease::InExpo, 0.5f, 0.03125f},
                                                  {Ease::InBack, 0.5f, -0.0877f},
                                                  {Ease::OutBack, 0.5f, 1.0877f},
                                                  {Ease::OutElastic, 0.15f, 1.35355f},
                                                  {Ease::OutBounce, 0.5f, 0.765625f},
                                                  {Ease::InExpo, 0, 0},
                                                  {Ease::OutElastic, 1, 1}};
  for (const auto& [ease, progress, expected] : cases) {
    EXPECT_NEAR(Eased(ease, progress), expected, 1e-4f) << core::EnumName(ease);
  }
}

// Run drops any part of a quarter second, so its times should be multiples of 0.25.
class TweenTest : public ::testing::Test {
 protected:
  /// In quarters of a second, which add up exactly.
  void Run(double seconds) { engine_.RunFrames(static_cast<int>(seconds * 4), 0.25); }
  float X() const { return object_->LocalPosition().x; }
  Tween MoveTo(float x, float seconds) { return tween::Move(*object_, {x, 0, 0}, seconds).WithEase(Ease::Linear); }

  // Declared before the object, whose initializer loads the scene through it.
  testing_support::TestEngine engine_;
  Handle<SceneObject> object_ = engine_.Load(R"({"name": "Box"})").Find("Box");
  int done_ = 0;
};

TEST_F(TweenTest, ReadsItsStartAfterTheDelayAndEndsOnce) {
  const Tween move = MoveTo(10, 1).WithDelay(0.5f).WhenDone([&] { ++done_; });
  Run(0.25);
  object_->SetLocalPosition({2, 0, 0});
  Run(0.75);
  // Half a second into the move from 2 to 10. A start read before the delay would give 5.
  EXPECT_FLOAT_EQ(X(), 6);
  Run(2);
  EXPECT_EQ(X(), 10);
  EXPECT_EQ(done_, 1);
  EXPECT_FALSE(move.IsAlive());
}

TEST_F(TweenTest, YoyoGoesOutAndBack) {
  const Tween pulse = MoveTo(4, 1).Yoyo(2);
  Run(1.25);
  // One leg out and a quarter of the way back from 4.
  EXPECT_FLOAT_EQ(X(), 3);
  Run(1);
  EXPECT_EQ(X(), 0);
  EXPECT_FALSE(pulse.IsAlive());

  MoveTo(4, 1).Yoyo();
  // Without a count it goes on: ten round trips and half a leg.
  Run(20.5);
  EXPECT_FLOAT_EQ(X(), 2);
}

TEST_F(TweenTest, FromJumpsAtOnceAndRelativeChangesAddUp) {
  tween::MoveLocalY(*object_, 0, 1).From(8).WithDelay(1);
  EXPECT_EQ(object_->LocalPosition().y, 8);
  tween::Scale(*object_, Vec3(-0.5f), 1).Relative();
  tween::Scale(*object_, Vec3(2), 2).Relative();
  Run(1.5);
  EXPECT_FLOAT_EQ(object_->LocalPosition().y, 2) << "three quarters of the way, by the default ease";
  Run(1);
  // Both changes count in full, though they overlap: 1 - 0.5 + 2.
  EXPECT_NEAR(object_->LocalScale().x, 2.5f, 1e-5f);
}

TEST_F(TweenTest, RotatesTheShortWayAndSpinsTheLongWay) {
  tween::RotateLocal(*object_, Euler(0, 270, 0), 1).WithEase(Ease::Linear);
  Run(0.5);
  // From 0 to 270 the short way is 90 degrees backwards, and half of that is -45, or 315.
  EXPECT_NEAR(EulerAngles(object_->LocalRotation()).y, 315, 0.01f);
  Run(0.5);
  tween::Spin(*object_, {0, -720, 0}, 2).WithEase(Ease::Linear);
  Run(1.25);
  // Starts at 270 and has turned 0.625 * -720 = -450 degrees, which ends at -180, the same as 180.
  EXPECT_NEAR(EulerAngles(object_->LocalRotation()).y, 180, 0.01f);
}

TEST_F(TweenTest, ASequencePlacesItsStepsAndEasesTheWhole) {
  float joined = 0;
  float inserted = 0;
  // The moves run from 0 to 1 s and from 2 to 4 s. The joined tween starts with the second move
  // plus its delay, at 2.5 s, and the inserted one at 0.5 s.
  tween::NewSequence(*object_)
      .Then(MoveTo(4, 1))
      .ThenWait(1)
      .Then(MoveTo(0, 2))
      .With(tween::Field(*object_, joined, 1, 1).WithEase(Ease::Linear).WithDelay(0.5f))
      .At(0.5f, tween::Field(*object_, inserted, 1, 1).WithEase(Ease::Linear))
      .WithEase(Ease::InQuad);
  Run(2);  // A quarter of the four seconds.
  EXPECT_FLOAT_EQ(X(), 4);
  EXPECT_FLOAT_EQ(inserted, 0.5f);
  EXPECT_EQ(joined, 0);
  // Progress is 3.5 / 4 = 0.875, and squared it gives 0.765625 of four seconds.
  Run(1.5);  // 3.0625 s in.
  EXPECT_FLOAT_EQ(X(), 1.875f);
  EXPECT_FLOAT_EQ(joined, 0.5625f);
}

TEST_F(TweenTest, ASequenceRunBackwardsUndoesItsStepsInReverse) {
  // Both steps fit into one frame, so the second must still start from 4. Undoing them in the
  // wrong order would end at 4 instead of 0.
  tween::NewSequence(*object_).Then(MoveTo(4, 0.1f)).Then(MoveTo(9, 0.15f)).Yoyo(2);
  Run(0.25);
  EXPECT_EQ(X(), 9);
  Run(0.5);
  EXPECT_EQ(X(), 0);
}

TEST_F(TweenTest, KillAppliesNothingAndCompleteAppliesEverything) {
  const auto start = [&] {
    return tween::NewSequence(*object_)
        .Then(MoveTo(4, 1))
        .ThenCall([&] { done_ += 10; })
        .Then(tween::Scale(*object_, Vec3(3), 0).WithDelay(0.1f))
        .WhenDone([&] { ++done_; });
  };
  const Tween killed = start();
  Run(0.5);
  killed.Kill();
  // Completing a killed tween must do nothing, so the object stays halfway at 2.
  killed.Complete();
  Run(2);
  EXPECT_FLOAT_EQ(X(), 2);
  EXPECT_EQ(done_, 0);

  start().Complete();
  EXPECT_EQ(X(), 4);
  EXPECT_EQ(object_->LocalScale(), Vec3(3));
  Run(2);
  // Ten from the call inside the sequence and one from its end, neither repeated by the later
  // frames.
  EXPECT_EQ(done_, 11);
}

TEST_F(TweenTest, TweensEndWithTheirTarget) {
  SceneObject& child = object_->AddChild("Child");
  const Tween doomed = tween::Scale(child, Vec3(2), 1).WhenDone([&] { ++done_; });
  tween::NewSequence(*object_).Then(tween::Move(child, kOne, 1)).Then(MoveTo(4, 1));
  Run(0.5);
  child.DestroyNow();
  EXPECT_FALSE(doomed.IsAlive());
  // The sequence outlives its destroyed step and keeps its timing: at 1.5 s the box is halfway to
  // 4.
  Run(1);
  tween::KillAll(*object_);
  Run(1);
  EXPECT_FLOAT_EQ(X(), 2);
  EXPECT_EQ(done_, 0);
}

TEST_F(TweenTest, CallbacksMayThrowKillAndStartTweens) {
  const testing_support::LogCapture log;
  MoveTo(1, 0.25f).WhenDone([] { throw core::Error("from a callback"); });
  tween::Scale(*object_, kOne, 0.25f).WhenDone([&] {
    tween::KillAll(*object_);
    MoveTo(5, 1);
  });
  Run(0.5);
  // The new tween starts from 1 and first advances in the next frame, a quarter of the way to 5.
  // The exception before it stopped neither.
  EXPECT_FLOAT_EQ(X(), 2);
  EXPECT_TRUE(log.Contains("from a callback"));
}

TEST_F(TweenTest, AShakeStaysWithinItsStrengthAndComesBack) {
  tween::ShakeScale(*object_, {.Seconds = 1, .Strength = {0.4f, 0, 0.4f}, .Vibrato = 15});
  Vec3 furthest{0};
  for (int frame = 0; frame < 70; ++frame) {
    engine_.RunFrames();
    // Keeps the largest distance for each axis, so one brief excursion beyond the strength is
    // enough to fail.
    furthest = glm::max(furthest, glm::abs(object_->LocalScale() - kOne));
  }
  // Guards against a shake that passes the other checks by not moving at all.
  EXPECT_GT(glm::length(furthest), 0.05f);
  EXPECT_LE(std::max(furthest.x, furthest.z), 0.4001f);
  EXPECT_EQ(furthest.y, 0);
  EXPECT_EQ(object_->LocalScale(), kOne);
}

}  // namespace
}  // namespace tandemere::engine
