/*
 * Spawns avatars through the fixture's presentation and checks what the scene then holds: which
 * ids are shown and where, which avatar a touch names, and how bones move as time is set. Shown
 * reads positions back from the views in the scene, not from return values. The animation tests
 * load the content first and share one clock, which SpeedOfPlantedFoot carries forwards in small
 * steps. The fader test builds a graph and mixer of its own to read the layer's weight directly.
 */
#include <gmock/gmock.h>

#include "client/Avatars/presentation-layer/Tests/PresentationFixture.h"
#include "platform/engine/animation/Animator.h"

namespace tandemere::client {
namespace {

using testing::ElementsAre;

class PresentationTest : public PresentationFixture {
 protected:
  static TuvletState At(int32_t id, float x) {
    TuvletState state = TuvletState::Neutral(id, 0);
    state.FrameState.Position.x = x;
    return state;
  }

  /// Each avatar's x by its id.
  std::map<int32_t, float> Shown() {
    engine_.RunFrames();
    std::map<int32_t, float> shown;
    // A second view with the same id fails the emplace and so the test; the map alone would hide
    // it.
    for (const TuvletView* view : root_->GetAllInChildren<TuvletView>())
      EXPECT_TRUE(shown.emplace(view->GetInstanceId(), view->Object().Position().x).second);
    return shown;
  }
};

TEST_F(PresentationTest, ResyncAddsAndRemovesAsItsModeSays) {
  const std::pair<ResyncMode, std::map<int32_t, float>> cases[] = {
      {ResyncMode::Full, {{2, 20}, {3, 31}}},
      {ResyncMode::AddRemove, {{2, 20}, {3, 31}}},
      {ResyncMode::OnlyAdd, {{1, 1}, {2, 20}, {3, 31}}},
      {ResyncMode::OnlyRemove, {{2, 20}}},
      {ResyncMode::OnlyUpdate, {{1, 1}, {2, 20}}},
  };
  // Id 3 is listed twice and the later entry wins, so wherever a mode adds it, it ends at 31 and
  // not at 30.
  const TuvletState listed[] = {At(2, 20), At(3, 30), At(3, 31)};
  for (const auto& [mode, expected] : cases) {
    presentation_->TuvletClearAll();
    Spawn(At(1, 1));
    Spawn(At(2, 2));
    presentation_->Resync(listed, mode);
    EXPECT_EQ(Shown(), expected) << Format("{0}", mode);
  }
}

TEST_F(PresentationTest, RefusesWrongIdsAndTakesItsAvatarsWithIt) {
  Spawn(At(1, 1));
  EXPECT_FALSE(presentation_->TuvletSpawn(1, At(1, 5)));
  EXPECT_FALSE(presentation_->TuvletSetFrame(2, {}));
  EXPECT_FALSE(presentation_->TuvletDespawn(2));
  EXPECT_THAT(Shown(), ElementsAre(std::pair(1, 1.f)));

  // New content makes a presentation dress its avatars again, so loading some after it has gone
  // checks that nothing of it still responds.
  presentation_.reset();
  LoadContent();
  EXPECT_TRUE(Shown().empty());
}

TEST_F(PresentationTest, LeavesNothingBehindOfATemplateWithoutAView) {
  presentation_.emplace(engine_->Content().Load<Template>("avatars/none.glb"), *root_);
  EXPECT_FALSE(presentation_->TuvletSpawn(1, At(1, 0)));
  engine_.RunFrames();
  EXPECT_TRUE(root_->Children().empty());
  EXPECT_THAT(log_.Failures(), ElementsAre(testing::HasSubstr("TuvletView")));
}

TEST_F(PresentationTest, ATouchNamesTheNearestAvatar) {
  Spawn(At(7, 3));
  Spawn(At(8, 6));
  std::vector<int32_t> tapped;
  const Subscription tap = presentation_->OnTuvletTap().Subscribe([&](int32_t id) { tapped.push_back(id); });
  // This thin ray passes beside both avatars and taps nothing. With a radius of 0.3 it meets 7
  // first, and the ray back from x = 10 meets 8 first.
  presentation_->Touch(kRight, {0, 1, 0.5f}, 0.01f, LayerMask::Everything());
  presentation_->Touch(kRight, {0, 1, 0.5f}, 0.3f, LayerMask::Everything());
  presentation_->Touch(-kRight, {10, 1, 0}, 0.3f, LayerMask::Everything());
  EXPECT_THAT(tapped, ElementsAre(7, 8));
}

class AnimationTest : public PresentationFixture {
 protected:
  AnimationTest() { LoadContent(); }

  /// Moves avatar 1 for a few strides, and gives the speed of its left toes over the ground while they are lowest.
  float SpeedOfPlantedFoot(Vec3 velocity) {
    constexpr double kStep = 1. / 240;
    const SceneObject& foot = *root_->FindBelow("LeftToes");
    std::vector<Vec3> track;
    for (int step = 0; step < 1500; ++step) {
      // The position starts from the origin at each call while time_ runs on, so the clock never
      // goes back. The 1500 steps cover 6.25 seconds.
      presentation_->TuvletSetFrame(1, {.Position = velocity * static_cast<float>(step * kStep), .Joystick = velocity});
      presentation_->SetTime(time_ += kStep);
      track.push_back(foot.Position());
    }
    const float ground = std::ranges::min(track, {}, [](Vec3 place) { return place.y; }).y + 0.004f;
    Vec3 slid = kZero;
    int steps = 0;
    for (size_t i = 1; i < track.size(); ++i) {
      // Both ends of a step must be near the lowest height, which keeps lifting and landing out of
      // the sum.
      if (track[i - 1].y > ground || track[i].y > ground) continue;
      slid += track[i] - track[i - 1];
      ++steps;
    }
    // With no steps at all the division below gives NaN, which fails the callers' EXPECT_LT as
    // well.
    EXPECT_GT(steps, 30);
    return static_cast<float>(glm::length(slid) / (steps * kStep));
  }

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
  // The gait's clock is a running sum, so a NaN or infinity picked up here would last and spoil
  // the measurement below. That one carries on from time 1.
  presentation_->SetTime(time_ = 1);
  EXPECT_TRUE(std::isfinite(avatar.FindBelow("LeftToes")->Position().z));

  presentation_->TuvletSetAnimation(1, TuvletAnimationState::None(1));
  EXPECT_LT(SpeedOfPlantedFoot({0, 0, 5}), 0.5f);
}

TEST_F(AnimationTest, ATorsoClipLeavesTheLegsRunning) {
  SceneObject& waving = Spawn(TuvletState::Neutral(1, 0));
  SceneObject& plain = Spawn(TuvletState::Neutral(2, 0));
  // Both avatars run alike, so a difference between their bones comes from the clip.
  for (const int32_t id : {1, 2}) presentation_->TuvletSetFrame(id, {.Joystick = {0, 0, 5}});
  const auto difference = [&](const char* bone) {
    return Angle(waving.FindBelow(bone)->LocalRotation(), plain.FindBelow(bone)->LocalRotation());
  };

  presentation_->TuvletSetAnimation(1, {.TorsoStandalone = IdOf("standalone_animation.json#cheer")});
  presentation_->SetTime(0.7);
  EXPECT_GT(difference("RightUpperArm"), 20);
  EXPECT_LT(difference("RightUpperLeg"), 0.1f);

  // At a clip speed of 1 the fade-out takes 0.5 seconds, so from 0.7 it is over at 1.2.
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

  // At speed 2 the fade-in of 0.2 seconds of clip time takes 0.1. At 10.025 it is a quarter
  // through, and 0.25 * 0.25 * (3 - 2 * 0.25) = 0.15625.
  fader.SetClip(clip, 10, 2);
  EXPECT_NEAR(weight_at(10.025), 0.15625, 1e-4);
  EXPECT_NEAR(weight_at(10.1), 1, 1e-4);
  fader.SetClip(clip, 11, 0.5);
  EXPECT_EQ(weight_at(11), 1);
  fader.SetClip(nullptr, 12, 1);
  EXPECT_NEAR(weight_at(12.5), 0.5, 1e-4) << "It fades at the speed of the clip that was playing.";
  // A second null finds no clip playing and cuts the layer to 0 at once, even in the middle of the
  // fade.
  fader.SetClip(nullptr, 12.5, 1);
  EXPECT_EQ(weight_at(12.5), 0);

  // A duration of 0 is raised to 1e-7 seconds, so a millionth of a second to either side already
  // lies outside the ramp.
  const TransitionRamp sudden(0, 3, false);
  EXPECT_EQ(sudden.Sample(2.999999), 0);
  EXPECT_EQ(sudden.Sample(3.000001), 1);
}

}  // namespace

}  // namespace tandemere::client
