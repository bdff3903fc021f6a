/*
 * Checks how avatars move by sampling bones and mixer weights at times that the tests choose. The
 * fixture loads the skins first; the tests then spawn avatars, feed them states and joystick
 * input, set the time and measure the result. The last test drives a fader on a graph of its own
 * instead of going through the presentation's clock.
 */
#include "client/Avatars/presentation-layer/Tests/PresentationFixture.h"
#include "platform/engine/animation/Animator.h"

namespace tandemere::client {
namespace {

class AnimationTest : public PresentationFixture {
 protected:
  AnimationTest() { LoadContent(); }

  /// Moves avatar 1 for a few strides, and gives the speed of its left toes over the ground while they are lowest.
  float SpeedOfPlantedFoot(Vec3 velocity) {
    constexpr double kStep = 1. / 240;
    const SceneObject& foot = *root_->FindBelow("LeftToes");
    std::vector<Vec3> track;
    for (int step = 0; step < 1500; ++step) {
      presentation_->TuvletSetFrame(1, {.Position = velocity * static_cast<float>(step * kStep), .Joystick = velocity});
      presentation_->SetTime(time_ += kStep);
      track.push_back(foot.Position());
    }
    // The ground is taken from the lowest point that the toes reached, plus a margin of 0.004, so
    // no floor height is assumed.
    const float ground = std::ranges::min(track, {}, [](Vec3 place) { return place.y; }).y + 0.004f;
    Vec3 slid = kZero;
    int steps = 0;
    for (size_t i = 1; i < track.size(); ++i) {
      // A step counts only if the foot is down at both of its ends, which keeps lift-off and
      // landing out of the slide.
      if (track[i - 1].y > ground || track[i].y > ground) continue;
      slid += track[i] - track[i - 1];
      ++steps;
    }
    // More than 30 steps of 1/240 s is at least 0.13 s of contact, so the average doesn't rest on
    // a few samples or divide by zero unnoticed.
    EXPECT_GT(steps, 30);
    return static_cast<float>(glm::length(slid) / (steps * kStep));
  }

  // Kept across calls of SpeedOfPlantedFoot, so the presentation's time goes on rising although
  // the position starts again from zero.
  double time_ = 0;
};

TEST_F(AnimationTest, FeetStayPlantedAtAnySpeedHeadingAndHeight) {
  Spawn();
  for (const float height : {0.f, 1.f}) {
    presentation_->TuvletSetAvatar(1, {.BodyType = {0.5f, 0, 0, height}});
    for (const Vec3 velocity : {Vec3(0, 0, 1.2f), Vec3(0, 0, 3), Vec3(0, 0, 5), Vec3(5, 0, 0), Vec3(0, 0, -5)})
      EXPECT_LT(SpeedOfPlantedFoot(velocity), 0.1f * glm::length(velocity)) << velocity.x << ", " << velocity.z;
  }
}

TEST_F(AnimationTest, MovingBeforeThereIsAGaitDoesNotSpoilItsClock) {
  SceneObject& avatar = Spawn(TuvletState::NoChange(1));
  presentation_->TuvletSetFrame(1, {.Joystick = {0, 0, 5}});
  presentation_->SetTime(time_ = 1);
  EXPECT_TRUE(std::isfinite(avatar.FindBelow("LeftToes")->Position().z));

  // The id 1 in None means nothing only for standalone clips, icons and bubbles; for locomotion it
  // brings the default gait. A clock left infinite or NaN by the earlier movement would show in
  // the speed measured next.
  presentation_->TuvletSetAnimation(1, TuvletAnimationState::None(1));
  EXPECT_LT(SpeedOfPlantedFoot({0, 0, 5}), 0.5f);
}

TEST_F(AnimationTest, ATorsoClipLeavesTheLegsRunning) {
  SceneObject& waving = Spawn(TuvletState::Neutral(1, 0));
  SceneObject& plain = Spawn(TuvletState::Neutral(2, 0));
  // Both avatars run with the same input, so the plain one shows what the other's bones would do
  // without the clip.
  for (const int32_t id : {1, 2}) presentation_->TuvletSetFrame(id, {.Joystick = {0, 0, 5}});
  const auto difference = [&](const char* bone) {
    return Angle(waving.FindBelow(bone)->LocalRotation(), plain.FindBelow(bone)->LocalRotation());
  };

  presentation_->TuvletSetAnimation(1, {.TorsoStandalone = IdOf("standalone_animation.json#cheer")});
  presentation_->SetTime(0.7);
  EXPECT_GT(difference("RightUpperArm"), 20);
  EXPECT_LT(difference("RightUpperLeg"), 0.1f);

  presentation_->TuvletSetAnimation(1, {.TorsoStandalone = kNoneId, .TorsoStandaloneStartTime = 0.7});
  presentation_->SetTime(1.2);
  EXPECT_LT(difference("RightUpperArm"), 0.1f);
}

TEST_F(AnimationTest, AFaderFadesInCrossFadesAndFadesOutInClipTime) {
  AnimationGraph graph(*Spawn().GetInChildren<Animator>());
  MixerNode& layers = graph.AddMixer(1);
  AnimationClipPlayableFader fader(graph, layers, 0);
  const auto clip = engine_->Content().Load<AnimationClip>("avatars/clips/wave.glb");
  const auto weight_at = [&](double time) {
    fader.SetTime(time);
    return layers.Weight(0);
  };

  fader.SetClip(clip, 10, 2);
  // 0.025 s at speed 2 is 0.05 s of the clip, a quarter of a 0.2 s fade. Smoothing gives 3 *
  // 0.25^2 - 2 * 0.25^3 = 0.15625.
  EXPECT_NEAR(weight_at(10.025), 0.15625, 1e-4);
  EXPECT_NEAR(weight_at(10.1), 1, 1e-4);
  fader.SetClip(clip, 11, 0.5);
  EXPECT_EQ(weight_at(11), 1);
  fader.SetClip(nullptr, 12, 1);
  EXPECT_NEAR(weight_at(12.5), 0.5, 1e-4) << "It fades at the speed of the clip that was playing.";
  fader.SetClip(nullptr, 12.5, 1);
  // A second null clip cuts the fade short: at the same instant the weight goes from 0.5 to 0.
  EXPECT_EQ(weight_at(12.5), 0);

  const TransitionRamp sudden(0, 3, false);
  EXPECT_EQ(sudden.Sample(2.999999), 0);
  EXPECT_EQ(sudden.Sample(3.000001), 1);
}

}  // namespace
}  // namespace tandemere::client
