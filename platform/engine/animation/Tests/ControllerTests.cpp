/*
 * Runs animators frame by frame under controllers and timelines, and checks the resulting pose,
 * states and signals. Controller tests set parameters between runs, so a change shows in the
 * frames that follow. Timeline tests add a director to the same scene, which takes the animator
 * over from its controller for as long as a track plays. Expected positions follow from the
 * fixture's clips and the rest value x = -4. The culling test needs a camera and a picture, so it
 * starts an engine of its own.
 */
#include "platform/engine/animation/Animator.h"
#include "platform/engine/animation/AnimatorController.h"
#include "platform/engine/animation/Tests/AnimationTest.h"

namespace tandemere::engine {
namespace {

using ::testing::ElementsAre;

using ControllerTest = AnimationTest;

/// Counts entries in a parameter, and raises the second layer by `rate` a second.
struct Counter final : StateBehaviour {
  static void Describe(Fields<Counter>& fields) { fields.Authored("rate", &Counter::Rate); }
  void OnStateEnter(Animator& animator) override { animator.SetInt("Entries", ++Entries); }
  void OnStateUpdate(Animator& animator, float seconds) override {
    if (Rate > 0) animator.SetLayerWeight(1, animator.LayerWeight(1) + Rate * seconds);
  }
  float Rate = 0;
  // Not an authored field, so every copy that the factory makes starts at 0.
  int Entries = 0;
};

// Takes away the controller and then the animator's own object from inside a callback. Whoever
// calls it must not touch the animator afterwards.
struct Demolisher final : StateBehaviour {
  void OnStateEnter(Animator& animator) override {
    animator.SetController(nullptr);
    animator.Object().DestroyNow();
  }
};

TEST_F(ControllerTest, FadesBetweenStatesAndBackFromHalfWay) {
  UseController(R"({"parameters": {"Visible": "Bool"}, "states": {
      "Hidden": {"transitions": [{"to": "Shown", "when": "Visible", "fade": 1}]},
      "Shown": {"clip": "clips.json#Aside", "transitions": [{"to": "Hidden", "when": "!Visible", "fade": 0.5}]}}})");
  animator_.SetBool("Visible", true);
  Run(0.5);
  // Hidden has no clip and shows the rest pose, so half a fade is half way from -4 to 100. The
  // animator counts as being in Shown only when the fade is over.
  EXPECT_FLOAT_EQ(HipsX(), 48);
  EXPECT_FALSE(animator_.IsInState("Shown"));

  animator_.SetBool("Visible", false);
  Run(0.25);
  // The interrupted fade runs on beneath the new one: it has reached 74, and half way from there
  // back to -4 is 35.
  EXPECT_FLOAT_EQ(HipsX(), 35) << "half of three quarters of the way";
  animator_.SetBool("Visible", true);
  Run(1);
  EXPECT_FLOAT_EQ(HipsX(), 100);
  EXPECT_TRUE(animator_.IsInState("Shown"));

  // Enabling starts over in the first state and also clears the parameters. If `Visible` were
  // still true, a quarter of the fade would already have moved the Hips to 22.
  animator_.SetEnabled(false);
  animator_.SetEnabled(true);
  Run(0.25);
  EXPECT_TRUE(animator_.IsInState("Hidden"));
  EXPECT_EQ(HipsX(), -4);
}

TEST_F(ControllerTest, ATriggerPlaysAStateOnce) {
  UseController(R"({"parameters": {"Go": "Trigger"}, "fromAnyState": [{"to": "Slide", "when": "Go"}],
      "states": {"Idle": {}, "Slide": {"clip": "clips.json#Slide", "speed": 0.5, "transitions": [{"to": "Idle"}]}}})");
  // None of these four calls may leave a trigger set: it is taken back, a Bool setter doesn't
  // reach a trigger, and an unknown name is ignored.
  animator_.SetTrigger("Go");
  animator_.ResetTrigger("Go");
  animator_.SetBool("Go", true);
  animator_.SetTrigger("Unknown");
  Run(0.25);
  EXPECT_TRUE(animator_.IsInState("Idle"));

  animator_.SetTrigger("Go");
  Run(1);
  // One second at half speed is 0.5 s into Slide, so x = 4. The trigger is used up on entry;
  // otherwise the state would restart with each frame.
  EXPECT_FLOAT_EQ(HipsX(), 4);
  animator_.SetTrigger("Go");
  Run(0.5);
  // A new trigger restarts the state it is already in: 0.25 s into the clip gives 2.
  EXPECT_FLOAT_EQ(HipsX(), 2);
  // The transition without a condition waits for the clip's end, which comes 2 s after the restart
  // at this speed.
  Run(2);
  EXPECT_TRUE(animator_.IsInState("Idle"));
}

TEST_F(ControllerTest, BlendedClipsShareOneCycle) {
  UseController(R"({"parameters": {"Speed": "Float"}, "states": {"Move": {"blend": "Speed",
      "clips": [{"at": 1, "clip": "clips.json#Slide"}, {"at": 3, "clip": "clips.json#Stride"}]}}})");
  // Half way between the thresholds 1 and 3, the shared cycle lasts 1.5 s, the mean of 1 s and 2
  // s, so 0.75 s is half of it.
  animator_.SetFloat("Speed", 2);
  Run(0.75);
  EXPECT_FLOAT_EQ(HipsX(), 6) << "half way through both, at 4 and 8";
  // Above the last threshold only Stride counts, with its cycle of 2 s. The phase carries over:
  // 0.5 + 1.25 / 2 = 1.125, so an eighth of the way to 16 is 2.
  animator_.SetFloat("Speed", 9);
  Run(1.25);
  EXPECT_FLOAT_EQ(HipsX(), 2);
}

TEST_F(ControllerTest, BehavioursRunWithoutClipsAndKeepStatePerAnimator) {
  // Must come before the controller is read, since a class that isn't registered is refused.
  engine_->Get<StateBehaviours>().Register<Counter>();
  UseController(R"({"parameters": {"State": "Int", "Push": "Float", "Entries": "Int"},
      "states": {"Still": {"behaviours": [{"type": "Counter"}]}, "Raise": {"behaviours": [{"type": "Counter", "rate": 0.5}]}},
      "fromAnyState": [{"to": "Raise", "when": ["State == 3", "Push > 0.1"]}, {"to": "Still", "when": "State != 3"}],
      "layers": [{"weight": 0, "mask": ["Root"], "states": {"Aside": {"clip": "clips.json#Aside"}}}]})");
  auto& other = scene_.AddObject("Other").Add<Animator>();
  other.SetController(animator_.Controller());
  animator_.SetInt("State", 3);
  // Widened to a double, 0.1f is slightly more than 0.1, so the condition stays false only if both
  // sides are compared as floats.
  animator_.SetFloat("Push", 0.1f);
  Run(1);
  EXPECT_TRUE(animator_.IsInState("Still"));

  animator_.SetFloat("Push", 0.2f);
  Run(1);
  // Raise has lifted the second layer to 0.5 in one second, half way from -4 to 100.
  EXPECT_FLOAT_EQ(HipsX(), 48);
  animator_.SetInt("State", 0);
  Run(1);
  // Still was entered twice and has a counter apart from the one in Raise; a shared one would say
  // 3. The other animator uses the same controller but has its own copies, and entered Still once.
  EXPECT_EQ(animator_.GetInt("Entries"), 2);
  EXPECT_EQ(other.GetInt("Entries"), 1);
}

TEST_F(ControllerTest, ABehaviourMayDestroyItsAnimator) {
  engine_->Get<StateBehaviours>().Register<Demolisher>();
  UseController(
      R"({"states": {"A": {"clip": "clips.json#Slide", "behaviours": [{"type": "Demolisher"}, {"type": "Demolisher"}]}}})");
  Run(0.5);
  EXPECT_EQ(scene_.Find("Figure"), nullptr);
}

TEST_F(ControllerTest, RebindingFindsANewSkeletonAndKeepsTheState) {
  UseController(R"({"states": {"Slide": {"clip": "clips.json#Slide"}}})");
  Run(0.5);
  SceneObject& old_hips = Part("Hips");
  // The hand goes along with its old parent, so after the rebind there is no left hand to find.
  old_hips.SetParent(nullptr, KeepPose::Local);
  SceneObject& new_hips = animator_.Object().AddChild("Model").AddChild("Hips");
  animator_.Rebind();
  animator_.Evaluate(0);
  EXPECT_EQ(animator_.Bone(HumanoidBone::Hips), &new_hips);
  EXPECT_EQ(animator_.Bone(HumanoidBone::LeftHand), nullptr);
  // The state's time of 0.5 s survives the rebind, so the new Hips go straight to 4, while the old
  // ones were put back to their rest value.
  EXPECT_EQ(new_hips.LocalPosition().x, 4);
  EXPECT_EQ(old_hips.LocalPosition().x, -4);

  animator_.SetRig(Make<HumanoidRig>(R"({"bones": {"Head": "Model"}})"));
  EXPECT_EQ(animator_.Bone(HumanoidBone::Head), new_hips.Parent());
  // The clip still has a channel for the Hips; running on must pass over the object that is gone.
  new_hips.DestroyNow();
  Run(0.5);
}

TEST(AnimatorCulling, AFigureThatNoCameraSeesStandsStill) {
  testing_support::TestEngine engine({.Width = 16, .Height = 16, .Display = DisplayMode::Offscreen});
  // The figure starts behind the camera. Each run is longer than the exit time, so only culling
  // can keep it in Waiting.
  Scene& scene = engine.Load(R"([{"components": {"Camera": {"clear": "Color"}}},
      {"position": [0, 0, -10], "components": {"Animator": {"cullsOffScreen": true, "controller": {
          "states": {"Waiting": {"transitions": [{"to": "Done", "exitTime": 0.1}]}, "Done": {}}}}}}])");
  Animator& animator = *scene.FindComponent<Animator>();
  engine.RunFor(0.2);
  EXPECT_TRUE(animator.IsInState("Waiting"));
  animator.Object().SetPosition({0, 0, 10});
  engine.RunFor(0.2);
  EXPECT_TRUE(animator.IsInState("Done"));
}

class TimelineTest : public AnimationTest {
 protected:
  TimelineTest() { director_.Bind("Body", &animator_); }

  void Play(std::string_view json, WrapMode wrap = WrapMode::None, double from = 0) {
    // `Play` reads the wrap mode and initial time as it starts, so everything is set before it.
    director_.SetTimeline(Make<Timeline>(json));
    director_.Wrap = wrap;
    director_.InitialTime = from;
    director_.Play();
  }

  TimelineDirector& director_ = scene_.AddObject("Director").Add<TimelineDirector>();
  std::vector<std::string> signals_;
  // Declared after `signals_`, so that the subscription ends before the list it writes to.
  Subscription listening_ = director_.SignalReached.Subscribe([this](const auto& name) { signals_.push_back(name); });
};

TEST_F(TimelineTest, OverridesTheControllerUntilItEnds) {
  UseController(R"({"states": {"Aside": {"clip": "clips.json#Aside"}}})");
  Play(
      R"({"tracks": {"Body": {"clips": [{"clip": "clips.json#Stride", "offset": 0.5, "speed": 2, "duration": 1.5}]}}})");
  animator_.Evaluate(0);
  // The offset alone puts Stride at 0.5 s, so x = 4. The controller's 100 is hidden even before a
  // frame has run.
  EXPECT_FLOAT_EQ(HipsX(), 4);
  Run(1);
  EXPECT_EQ(director_.PlaybackTime(), 1);
  EXPECT_FLOAT_EQ(HipsX(), 4) << "2.5 s into a clip of 2 s";
  Run(0.5);
  EXPECT_FALSE(director_.IsPlaying());
  EXPECT_FLOAT_EQ(HipsX(), 100);
}

TEST_F(TimelineTest, AMaskedTrackLeavesTheRestToTheController) {
  UseController(R"({"states": {"Aside": {"clip": "clips.json#Aside"}}})");
  Play(R"({"tracks": {"Body": {"mask": ["LeftArm"], "clips": ["clips.json#Turn"]}}})");
  Run(0.5);
  EXPECT_NEAR(Yaw("LeftHand"), 40, 0.01f);
  EXPECT_EQ(Part("Hips").Find("LeftFoot")->LocalRotation(), kIdentity);
  EXPECT_FLOAT_EQ(HipsX(), 100);
}

TEST_F(TimelineTest, OverlappingClipsCrossFadeAndTheTrackFadesOutWithItsDirector) {
  Play(R"({"tracks": {"Body": {"fade": 1, "clips": [{"clip": "clips.json#Aside", "duration": 2},
                                                    {"clip": "clips.json#Stride", "start": 1}]}}})");
  Run(1.5);
  // The clips overlap from 1 to 2, so at 1.5 each counts half: (100 + 4) / 2 = 52.
  EXPECT_FLOAT_EQ(HipsX(), 52);
  director_.Object().DestroyNow();
  Run(0.5);
  // The track's last pose is held while it fades out: half way from 52 to -4 is 24.
  EXPECT_FLOAT_EQ(HipsX(), 24);
  Run(0.5);
  EXPECT_EQ(HipsX(), -4);

  Part("Hips").SetLocalPosition(kZero);
  Run(0.25);
  EXPECT_EQ(HipsX(), 0) << "an animator with nothing to play lets go";
}

TEST_F(TimelineTest, SignalsComeOnceEachTimeRound) {
  const char* timeline = R"({"duration": 1, "signals": [[0, "cast"], [0.6, "splash"], [0.95, "reel"]]})";
  // Looping wraps 7.55 to 0.55, past `cast`. The second frame reaches 1.05, which raises `reel`,
  // goes round and raises `cast` at 0.
  Play(timeline, WrapMode::Loop, 7.55);
  Run(0.5);
  EXPECT_THAT(std::exchange(signals_, {}), ElementsAre("splash", "reel", "cast"));
  EXPECT_NEAR(director_.PlaybackTime(), 0.05, 1e-6);

  Play(timeline);
  Run(3);
  EXPECT_THAT(std::exchange(signals_, {}), ElementsAre("cast", "splash", "reel"));

  const Subscription stopper =
      director_.SignalReached.Subscribe([this](const auto&) { director_.SetTimeline(nullptr); });
  // Both signals fall within the first frame of 0.25 s, yet the second must not come once a
  // handler has removed the timeline.
  Play(R"({"signals": [[0.1, "first"], [0.2, "second"]]})");
  Run(1);
  EXPECT_THAT(signals_, ElementsAre("first"));
}

}  // namespace
}  // namespace tandemere::engine
