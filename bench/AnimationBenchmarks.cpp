/*
 * Times the animation of 64 avatars in two ways. One gives each Animator a controller and runs
 * whole engine frames; the other builds a graph per avatar by hand and evaluates it directly,
 * without running frames in the loop. Both get their avatars from MakeCrowd, and loading and
 * building happen before the timed loop.
 */
#include <benchmark/benchmark.h>

#include "platform/core/Format.h"
#include "platform/engine/animation/AnimationGraph.h"
#include "platform/engine/animation/Animator.h"
#include "tests/engine/TestEngine.h"

namespace tandemere::engine {
namespace {

constexpr int kAvatars = 64;

/// Skeletons with animators, in a scene of their own.
std::vector<Animator*> MakeCrowd(testing_support::TestEngine& engine, std::string_view controller) {
  // Doubled braces come out as single ones, and {0} takes the controller as raw JSON, either an
  // object or null.
  const std::string avatar = core::Format(
      R"({{"template": "avatars/body/body.glb", "components": {{"Animator": {{"rig": {{}}, "controller": {0}}}}}}})",
      controller);
  std::string objects = avatar;
  // Starts at 1 because the first avatar is already in the text, which leaves no comma at either
  // end.
  for (int i = 1; i < kAvatars; ++i) objects += ',' + avatar;
  std::vector<Animator*> crowd;
  for (SceneObject* root : engine.Load('[' + objects + ']').Roots()) crowd.push_back(&root->Require<Animator>());
  return crowd;
}

/// The heaviest case of a hand-driven avatar: four gaits, opened arms, and cross-fades on the torso and the legs.
class BusyGraph {
 public:
  explicit BusyGraph(Animator& animator) : content_(animator.GetEngine().Content()), graph_(animator) {
    using enum BodyPart;
    LayerMixerNode& layers = graph_.AddLayerMixer(4);
    // With the three layers below, this makes 4 + 1 + 2 + 2 = 9 clip nodes per avatar, or 576 for
    // the crowd.
    layers.Connect(0, Mix({"walk_forward", "walk_left", "run_forward", "run_left"}));
    layers.Connect(1, Mix({"arms_open"}));
    layers.Connect(2, Mix({"wave", "clap"}));
    layers.Connect(3, Mix({"wave", "clap"}));
    layers.SetAdditive(1, true);
    layers.SetMask(1, {LeftArm, RightArm});
    layers.SetMask(2, {Root, Body, Head, LeftArm, RightArm});
    layers.SetMask(3, {Root, LeftLeg, RightLeg});
    // Half weight leaves the layers beneath a share in the result, so the upper layers blend with
    // them and don't replace them.
    for (int layer = 0; layer < 4; ++layer) layers.SetWeight(layer, layer == 0 ? 1 : 0.5f);
    graph_.SetOutput(layers);
  }

  void Show(double time) {
    for (ClipNode* clip : clips_) clip->SetTime(time);
    graph_.Evaluate();
  }

 private:
  MixerNode& Mix(const std::vector<std::string>& names) {
    MixerNode& mixer = graph_.AddMixer(static_cast<int>(names.size()));
    for (int input = 0; input < std::ssize(names); ++input) {
      // Kept in clips_ as well, so that Show can set the time of every clip without walking the
      // graph.
      clips_.push_back(&graph_.AddClip(content_.Load<AnimationClip>("avatars/clips/" + names[input] + ".glb")));
      mixer.Connect(input, *clips_.back());
      mixer.SetWeight(input, 1);
    }
    return mixer;
  }

  Assets& content_;
  AnimationGraph graph_;
  std::vector<ClipNode*> clips_;
};

void AnimateCrowdByControllers(benchmark::State& state) {
  testing_support::TestEngine engine;
  const auto crowd = MakeCrowd(engine, R"({"parameters": {"Speed": "Float"}, "states": {"Move": {"blend": "Speed",
      "clips": [{"at": 0, "clip": "avatars/clips/walk_forward.glb"}, {"at": 1, "clip": "avatars/clips/run_forward.glb"}]}}})");
  // Halfway between the clips at 0 and 1, so that both take part in the blend.
  for (Animator* animator : crowd) animator->SetFloat("Speed", 0.5f);
  for (auto _ : state) engine.RunFrames();
}
BENCHMARK(AnimateCrowdByControllers)->Unit(benchmark::kMillisecond);

void AnimateCrowdByGraphs(benchmark::State& state) {
  testing_support::TestEngine engine;
  std::vector<BusyGraph> graphs;
  // A null controller leaves the avatar's pose to the graph.
  for (Animator* animator : MakeCrowd(engine, "null")) graphs.emplace_back(*animator);
  double time = 0;
  for (auto _ : state) {
    // Each avatar is at another moment of the clips.
    for (BusyGraph& graph : graphs) graph.Show(std::fmod(time += 0.017, 1));
  }
}
BENCHMARK(AnimateCrowdByGraphs)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tandemere::engine
