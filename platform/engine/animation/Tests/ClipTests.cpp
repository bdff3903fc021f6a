/*
 * Checks how clips are read from glTF and JSON, and how graph nodes blend them into a pose.
 * Several tests pose the figure at one moment through `Show` and then read the objects; the mixer
 * and layer tests wire up a graph of their own, and the interface test runs frames through a
 * controller. Clip times and weights are chosen so that each expected number can be worked out by
 * hand.
 */
#include "platform/engine/animation/AnimationGraph.h"
#include "platform/engine/animation/Tests/AnimationTest.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/ui/Canvas.h"

namespace tandemere::engine {
namespace {

using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

class ClipTest : public AnimationTest {
 protected:
  // The graph lives only for this call. What it wrote stays on the objects, which is why tests can
  // read the pose afterwards.
  void Show(const std::shared_ptr<AnimationClip>& clip, double time) {
    AnimationGraph graph(animator_);
    ClipNode& node = graph.AddClip(clip);
    node.SetTime(time);
    graph.SetOutput(node);
    graph.Evaluate();
  }
};

TEST_F(ClipTest, AGltfClipIsMirroredAndInterpolatedAsItsSamplersSay) {
  // Packed without gaps, so the byte offsets of the accessors below follow from the counts: times
  // at 0, positions at 8, rotations at 32, the curve at 64 and weights at 136, 152 bytes in all.
  const float numbers[] = {
      0, 2,                                             // times
      0, 0,    0, 4,   0, 2,                            // positions
      0, 0,    0, 1,   0, -0.7071068f, 0, -0.7071068f,  // no turn, then 90 degrees in its negated form
      0, 0,    0, 0,   0, 0,           0, 4,           0,
      0, 0,    0, 0,   0, 0,           0, 0,           0,  // a curve that leaves 0 with slope 4 and returns
      0, 0.2f, 1, 0.6f};                                   // two blend shapes
  folder_.Write("keys.bin", {reinterpret_cast<const char*>(numbers), sizeof numbers});
  folder_.Write("moves.gltf", R"({"asset": {"version": "2.0"},
    "buffers": [{"uri": "keys.bin", "byteLength": 152}], "bufferViews": [{"buffer": 0, "byteLength": 152}],
    "accessors": [{"bufferView": 0, "componentType": 5126, "count": 2, "type": "SCALAR"},
                  {"bufferView": 0, "componentType": 5126, "count": 2, "type": "VEC3", "byteOffset": 8},
                  {"bufferView": 0, "componentType": 5126, "count": 2, "type": "VEC4", "byteOffset": 32},
                  {"bufferView": 0, "componentType": 5126, "count": 6, "type": "VEC3", "byteOffset": 64},
                  {"bufferView": 0, "componentType": 5126, "count": 4, "type": "SCALAR", "byteOffset": 136}],
    "meshes": [{"primitives": [], "extras": {"targetNames": ["Frown", "Smile"]}}],
    "nodes": [{"name": "Hips"}, {"name": "LeftHand"}, {"name": "Thumb"}, {"name": "Doll", "mesh": 0}],
    "animations": [
      {"name": "Broken", "samplers": [{"input": 0, "output": 1}],
       "channels": [{"sampler": 0, "target": {"node": 0, "path": "rotation"}}]},
      {"name": "Wave", "extras": {"loop": true},
       "samplers": [{"input": 0, "output": 1}, {"input": 0, "output": 2},
                    {"input": 0, "output": 3, "interpolation": "CUBICSPLINE"},
                    {"input": 0, "output": 4, "interpolation": "STEP"}],
       "channels": [{"sampler": 0, "target": {"node": 0, "path": "translation"}},
                    {"sampler": 1, "target": {"node": 1, "path": "rotation"}},
                    {"sampler": 2, "target": {"node": 2, "path": "translation"}},
                    {"sampler": 3, "target": {"node": 3, "path": "weights"}}]}]})");
  MeshData face;
  face.Positions = {kZero, kUp, kRight};
  face.Indices = {0, 1, 2};
  // The mesh has only the second of the file's two shapes, at index 0, so weights have to be
  // matched by name and not by index.
  face.BlendShapes = {{"Smile", face.Positions}};
  auto& renderer = Part("Doll").Add<MeshRenderer>();
  renderer.SetMesh(std::make_shared<Mesh>(face));

  // The clip loops over 2 s, so 2001 falls at 1, half way between the keys. `Broken` in the same
  // file pairs a rotation with three-component values and must not keep `Wave` from loading.
  Show(engine_->Content().Load<AnimationClip>("moves.gltf#Wave"), 2001);
  // Half of (4, 0, 2) is (2, 0, 1), and mirroring negates x.
  EXPECT_EQ(Part("Hips").LocalPosition(), Vec3(-2, 0, 1));
  // Half of the 90 degree turn is 45, which mirroring makes -45, or 315. Blending without first
  // matching the signs of the two quaternions would go the long way round.
  EXPECT_NEAR(Yaw("LeftHand"), 315, 0.01f);
  // A Hermite curve's start slope counts 0.125 at the middle, times the 2 s between the keys:
  // 0.125 * 2 * 4 = 1.
  EXPECT_NEAR(Part("Thumb").LocalPosition().y, 1, 1e-4f);
  // A stepped sampler holds its first key until the next, so Smile is still 0.2, which the
  // renderer counts as 20.
  EXPECT_FLOAT_EQ(renderer.GetBlendShapeWeight(0), 20);

  for (const char* path : {"moves.gltf", "moves.gltf#Missing"}) {
    EXPECT_THAT([&] { engine_->Content().Load<AnimationClip>(path); },
                ThrowsMessage<core::ContentError>(HasSubstr("moves.gltf")));
  }
}

TEST_F(ClipTest, KeyedClipsEaseSpinSwitchAndHoldTheirEnds) {
  const auto clip = Make<AnimationClip>(R"({"tracks": [
      {"property": "Scale", "ease": "InQuad", "keys": [[0, 0], [1, 4], [2, [2, 4, 4], "Linear"]]},
      {"object": "LeftHand", "property": "Rotation", "keys": [[0, [0, 0, 0]], [1, [0, 360, 0]]]},
      {"object": "Doll/LeftFoot", "property": "Active", "keys": [[0, false], [0.6, true]]},
      {"object": "Nobody", "property": "Active", "keys": [[0, false]]}]})");
  const SceneObject& doll_foot = *Part("Doll").Find("LeftFoot");

  // Ease-in at half way gives 0.5 * 0.5 = 0.25 of 4, so 1. The hand is at 180 because angles are
  // interpolated as written; as quaternions, 0 and 360 would be the same turn and nothing would
  // move.
  Show(clip, 0.5);
  EXPECT_NEAR(animator_.Object().LocalScale().x, 1, 1e-4f);
  EXPECT_NEAR(Yaw("LeftHand"), 180, 0.01f);
  EXPECT_FALSE(doll_foot.IsActive());
  // A key's own ease governs the stretch that leads to it, so this one is linear: x is half way
  // from 4 to 2, while y and z stay at 4.
  Show(clip, 1.5);
  EXPECT_EQ(animator_.Object().LocalScale(), Vec3(3, 4, 4));
  EXPECT_TRUE(doll_foot.IsActive());
  Show(clip, 99);
  EXPECT_EQ(animator_.Object().LocalScale(), Vec3(2, 4, 4));
}

TEST_F(ClipTest, APieceOfUiFadesAndSlides) {
  Scene& screen = engine_.Load(R"({"components": {"Canvas": {}, "Animator": {"controller": {"states": {"In": {"clip": {
      "tracks": [{"object": "Card", "property": "Opacity", "keys": [[0, 0], [1, 1]]},
                 {"object": "Card", "property": "Position", "keys": [[0, [0, -200, 0]], [1, [0, 0, 0]]]}]}}}}}},
      "children": [{"name": "Card", "components": {"UiRect": {}, "UiGroup": {}}}]})");
  // Three quarters of the way: the opacity reaches the group's `Alpha` as 0.75, and a quarter of
  // -200 is left in y.
  Run(0.75);
  EXPECT_FLOAT_EQ(screen.FindComponent<UiGroup>()->Alpha, 0.75f);
  EXPECT_FLOAT_EQ(screen.Find("Card")->LocalPosition().y, -50);
}

TEST_F(ClipTest, TheScaleOfARigsBonesSurvivesAnimation) {
  Part("Hips").SetLocalScale(Vec3(1.2f));
  Show(Clip("Slide"), 0.5);
  Show(Clip("Swell"), 0);
  EXPECT_EQ(Part("Hips").LocalScale(), Vec3(1.2f));

  // The same clip now scales the Hips to 3, which shows that it was the rig that held the key back
  // before.
  animator_.SetRig(nullptr);
  Show(Clip("Swell"), 0);
  EXPECT_EQ(Part("Hips").LocalScale(), Vec3(3));
}

TEST_F(ClipTest, BadContentNamesItsField) {
  const auto fails_at = [](const char* field) { return ThrowsMessage<core::ContentError>(HasSubstr(field)); };
  EXPECT_THAT([&] { Make<AnimationClip>(R"({"tracks": [{"property": "Scale", "keys": [[1, 1], [0, 1]]}]})"); },
              fails_at("tracks[0].keys[1]"));
  EXPECT_THAT([&] { Make<Timeline>(R"({"tracks": {"Body": {"clips": []}}})"); }, fails_at("tracks.Body"));
  // Each pair is a faulty controller and the text its error must contain, so that an author can
  // find the place in the file.
  const std::pair<const char*, const char*> controllers[] = {
      {R"({"states": {}})", "states"},
      {R"({"states": {"A": {"transitions": [{"to": "B"}]}}})", "transitions[0].to"},
      {R"({"states": {"A": {"transitions": [{"to": "A", "when": "Speed > 1"}]}}})", "no parameter \"Speed\""},
      {R"({"states": {"A": {"behaviours": [{"type": "Unknown"}]}}})", "behaviours[0].type"}};
  for (const auto& bad : controllers) EXPECT_THAT([&] { Make<AnimatorController>(bad.first); }, fails_at(bad.second));
}

TEST_F(ClipTest, AMixerAveragesAndLeavesTheRestToTheRestPose) {
  AnimationGraph graph(animator_);
  MixerNode& mixer = graph.AddMixer(3);
  ClipNode& slide = graph.AddClip(Clip("Slide"));
  slide.SetTime(0.5);
  mixer.Connect(0, slide);
  mixer.Connect(1, graph.AddClip(Clip("Aside")));
  mixer.Connect(2, graph.AddClip());
  graph.SetOutput(mixer);
  // Slide stands at x = 4, Aside at 100, and the node without a clip gives the rest value -4.
  const auto mixed = [&](float first, float second, float empty) {
    mixer.SetWeight(0, first);
    mixer.SetWeight(1, second);
    mixer.SetWeight(2, empty);
    graph.Evaluate();
    return HipsX();
  };
  EXPECT_FLOAT_EQ(mixed(0.75f, 0.25f, 0), 28);
  // Weights that sum to more than 1 are averaged: (4 + 100) / 2 = 52.
  EXPECT_FLOAT_EQ(mixed(1, 1, 0), 52);
  // The empty input still takes its share: 0.25 * 4 + 0.75 * -4 = -2.
  EXPECT_FLOAT_EQ(mixed(0.25f, 0, 0.75f), -2);
  EXPECT_THROW(mixer.Connect(0, mixer), core::ArgumentError);
}

TEST_F(ClipTest, LayersKeepToTheirMasksAndAdditiveOnesAddTheirMotion) {
  AnimationGraph graph(animator_);
  const auto turn_at = [&](double time) -> ClipNode& {
    ClipNode& node = graph.AddClip(Clip("Turn"));
    node.SetTime(time);
    return node;
  };
  // Turn gives 40 degrees at 0.5, 70 at 1 and 10 at 0. An additive layer adds only the motion
  // since the clip's start, so the second input brings (70 - 10) * 0.5 = 30 to the left arm.
  LayerMixerNode& arms = graph.AddLayerMixer(2);
  arms.Connect(0, turn_at(0.5));
  arms.SetWeight(0, 1);
  arms.Connect(1, turn_at(1));
  arms.SetWeight(1, 0.5f);
  arms.SetAdditive(1, true);
  arms.SetMask(1, {BodyPart::LeftArm});
  LayerMixerNode& body = graph.AddLayerMixer(2);
  body.Connect(0, arms);
  body.SetWeight(0, 1);
  body.Connect(1, turn_at(0));
  body.SetWeight(1, 0.5f);
  body.SetMask(1, {BodyPart::Root, BodyPart::LeftLeg});
  graph.SetOutput(body);
  graph.Evaluate();

  EXPECT_NEAR(Yaw("LeftHand"), 40 + 30, 0.01f);
  EXPECT_NEAR(Yaw("Thumb"), 70, 0.01f) << "a finger goes with its arm";
  EXPECT_NEAR(Yaw("Doll"), 0, 0.01f);
  // The leg is outside the arm mask and stays at 40 in the first mixer; the second then blends it
  // half way to 10, giving 25.
  EXPECT_NEAR(EulerAngles(animator_.Bone(HumanoidBone::LeftFoot)->LocalRotation()).y, 25, 0.01f);
  EXPECT_EQ(Part("Doll").Find("LeftFoot")->LocalRotation(), kIdentity) << "a carried namesake is not the bone";
}

}  // namespace
}  // namespace tandemere::engine
