/*
 * Builds models from short recipes and checks geometry, node names, colours, skinning, the
 * exported GLB and the wording of errors. Most tests go from Build to Merged, which gives one mesh
 * to measure, while those on repeated parts look at the nodes. Expected values are worked out from
 * the recipe by hand, such as exact volumes, so the generated triangles are compared with
 * something independent of them.
 */
#include <tiny_gltf.h>

#include "platform/core/Errors.h"
#include "tools/bake/Gltf/GltfWriter.h"
#include "tools/bake/Model/Model.h"
#include "tools/bake/Model/PartAssembler.h"
#include "tools/bake/Model/PartMesh.h"
#include "tools/bake/Tests/Workshop.h"

namespace tandemere::bake {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

class Models : public Workshop {
 protected:
  Model Build(std::string_view json) { return BuildModel(Recipe(json), "Thing"); }
};

/// Positive only when the triangles face outwards, and right only when they leave no hole.
float Volume(const Mesh& mesh) {
  float volume = 0;
  // Adds the signed tetrahedron between the origin and each triangle. On a closed mesh the parts
  // outside the shape cancel, so the origin needn't lie inside it.
  for (const auto& [a, b, c] : TrianglesOf(mesh)) volume += glm::dot(a, glm::cross(b, c)) / 6;
  return volume;
}

TEST_F(Models, ShapesAreClosedAndFaceOutwardsEvenWhenMirrored) {
  // The volumes are those of the ideal solids. The capsule's 4 is its whole height: a cylinder 2
  // long gives 2 pi and the two caps 4/3 pi, together 10/3 pi. The lathe with 4 sides is a square
  // prism of base area 2, and the L-shaped extrusion has area 3 and depth 2.
  const std::pair<const char*, float> cases[] = {
      {R"("box": [1, 2, 3])", 6},
      {R"("box": 2, "round": 1, "steps": 12)", 4 * kPi / 3},
      {R"("sphere": [1, 2, 3], "sides": 48)", 8 * kPi},
      {R"("cylinder": [1, 2], "sides": 64)", 2 * kPi},
      {R"("cone": [1, 3], "sides": 64)", kPi},
      {R"("capsule": [1, 4], "sides": 64, "rings": 32)", 10 * kPi / 3},
      {R"("torus": [2, 0.5], "sides": 64, "rings": 48)", kPi * kPi},
      {R"("lathe": [[0, 0], [1, 0], [1, 1], [0, 1]], "sides": 4)", 2},
      {R"("extrude": [[0, 0], [0, 2], [1, 2], [1, 1], [2, 1], [2, 0]], "depth": 2, "divide": 0.4)", 6},
      {R"("tube": [[0, 0, 0], [0, 0, 2]], "radius": 1, "sides": 64)", 10 * kPi / 3},
      {R"("shell": 1, "edge": 180, "sides": 64, "rings": 32)", 4 * kPi / 3},
  };
  for (const auto& [shape, volume] : cases) {
    // Placed away from the origin, so that a hole upsets the sum of tetrahedra clearly. The
    // mirrored copy lands at x -5; if its triangles weren't turned round, its volume would cancel
    // the first instead of doubling it.
    const Mesh mesh =
        Merged(Build(std::string(R"({"at": [5, 1, 2], "mirror": "x", "occlusion": {"strength": 0}, )") + shape + "}"));
    // The tolerance leaves room for flat facets, which enclose a little less than the curved
    // solid.
    EXPECT_NEAR(Volume(mesh), 2 * volume, volume * 0.03f) << shape;
    for (size_t i = 0; i < mesh.Indices.size(); i += 3) {
      const auto [a, b, c] = mesh.TriangleAt(i);
      // The winding and the stored normal must agree, or a face would be lit from the wrong side.
      ASSERT_GT(glm::dot(glm::cross(b - a, c - a), mesh.Vertices[mesh.Indices[i]].Normal), 0) << shape;
    }
  }
}

TEST_F(Models, RepeatedPartsBecomeNumberedNodes) {
  const Model model = Build(R"({"parts": [
    {"name": "Post", "box": 1, "at": [0, 1, 0], "ring": {"count": 4, "radius": 2}},
    {"name": "LeftDoor", "box": 1, "at": [-3, 0, 0], "mirror": "x"}]})");
  // The root, four posts and two doors.
  ASSERT_EQ(model.Nodes.size(), 7u);
  EXPECT_EQ(model.Nodes[2].Name, "Post2");
  // The second of four places on the ring is a quarter turn on, at x 2. The part's own height of 1
  // is kept, and the post is turned to face outwards.
  EXPECT_THAT(model.Nodes[2].Position, IsNear(Vec3(2, 1, 0)));
  EXPECT_THAT(model.Nodes[2].Rotation * kForward, IsNear(kRight));
  EXPECT_EQ(model.Nodes[6].Name, "RightDoor");
  EXPECT_THAT(model.Nodes[6].Position, IsNear(Vec3(3, 0, 0)));
}

TEST_F(Models, ScatterKeepsItsDistancesAndDropsOntoTheGround) {
  const Model model = Build(R"({"parts": [{"box": [30, 2, 30], "ground": true},
    {"name": "Tree", "drop": true, "scatter": {"count": 20, "radius": 10, "spacing": 2, "avoid": [[0, 0, 4]]}}]})");
  // The ground has no name and so gets no node of its own; the 21 are the root and 20 trees, which
  // is why the loops start at 1.
  ASSERT_EQ(model.Nodes.size(), 21u);
  for (size_t i = 1; i < model.Nodes.size(); ++i) {
    const Vec3 place = model.Nodes[i].Position;
    // The ground is 2 high and centred on 0, so its top is at 1.
    EXPECT_NEAR(place.y, 1, 1e-3);
    // From 4 to 10: outside the avoided circle of radius 4 and inside the scatter's radius of 10.
    EXPECT_NEAR(std::hypot(place.x, place.z), 7, 3);
    for (size_t j = 1; j < i; ++j) EXPECT_GE(glm::distance(place, model.Nodes[j].Position), 2);
  }
}

TEST_F(Models, ParametersAndThePaletteColourAReusedPart) {
  folder_.Write("kit.parts.json",
                R"({"define": {"tile": {"params": {"paint": "#fff"}, "quad": 1, "color": "$paint*own*40%"}}})");
  const Paint paint = Merged(Build(R"({"use": "kit.parts.json#tile", "with": {"paint": "dim"}})")).Vertices[0].Paint;
  // The parameter replaces the default white with the palette's "dim", which is half of red. The
  // 40% becomes the alpha, and "own" shows only in Replacement.
  EXPECT_THAT(paint.Color, IsNear(Vec4(0.5, 0, 0, 0.4)));
  EXPECT_EQ(paint.Replacement, Vec2(0, 1));
}

TEST_F(Models, OcclusionDarkensOnlyWhatIsSheltered) {
  // The slab's top is at 0.1 and the cube's underside at 0.3. Occlusion is kept in vertex colours,
  // so the slab has to be divided to have vertices beneath the cube at all.
  const Mesh mesh = Merged(Build(R"({"parts": [{"box": [8, 0.2, 8], "divide": 1}, {"box": 1, "at": [0, 0.8, 0]}]})"));
  const auto brightness_at = [&](Vec3 place) {
    const auto distance = [&](const Vertex& vertex) { return glm::distance(vertex.Position, place); };
    return std::ranges::min(mesh.Vertices, {}, distance).Paint.Color.g;
  };
  // Looks at the vertex nearest to the place. Nothing colours these parts, so any channel would do
  // for brightness.
  EXPECT_LT(brightness_at({0, 0.1, 0}), 0.7f);
  EXPECT_EQ(brightness_at({3, 0.1, 3}), 1);
}

TEST_F(Models, AMirroredLimbFollowsTheOtherSidesBonesAndBlendShape) {
  const Model model = Build(R"({"rig": "legs.rig.json", "mirror": "x", "bones": ["LeftThigh", "LeftShin"],
    "tube": [[-0.2, 0.9, 0], [-0.2, 0.5, 0], [-0.2, 0.1, 0]], "radius": 0.05, "ends": "open"})");
  for (const Vertex& vertex : Merged(model).Vertices) {
    const std::string side = vertex.Position.x < 0 ? "Left" : "Right";
    const Vec3 axis(vertex.Position.x < 0 ? -0.2 : 0.2, vertex.Position.y, 0);
    const float radius = glm::distance(Reshaped(vertex, model.BlendShapes[0], model.Rig).Position, axis);
    // The tube's rings are at heights 0.9, 0.5 and 0.1, which gives the shin a share of 0, 0.5 and
    // 1. With a girth of 2 the radius grows to 0.05, 0.075 and 0.1. The shape names only LeftShin,
    // so the right side passes only if it is mirrored too.
    const float shin = std::round((0.9f - vertex.Position.y) / 0.4f) / 2;
    EXPECT_NEAR(radius, 0.05f * (1 + shin), 1e-3);
    // The first weight is the larger of the two, so it never falls below the half that both bones
    // have at the knee.
    EXPECT_NEAR(vertex.Weights[0], std::max(shin, 1 - shin), 1e-3);
    // The recipe names only left bones; the mirrored half must have been moved to their
    // counterparts.
    EXPECT_THAT(model.Rig.Bones[vertex.Joints[0]].Name, testing::StartsWith(side));
  }
}

TEST_F(Models, TheGlbIsRightHandedAndCarriesSkinAndShapeNames) {
  const std::string bytes = ToGlb(Build(R"({"rig": "legs.rig.json", "bones": "Hips", "parts": [
    {"box": 1, "material": "Glass"}, {"box": 1, "at": [3, 0, 0]}]})"));
  tinygltf::Model file;
  std::string error;
  ASSERT_TRUE(tinygltf::TinyGLTF().LoadBinaryFromMemory(&file, &error, nullptr,
                                                        reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()))
      << error;
  const tinygltf::Mesh& mesh = file.meshes.at(0);
  EXPECT_EQ(mesh.extras.Get("targetNames").Get(0).Get<std::string>(), "Stout");
  // The recipe lists the glass box first, but the blended primitive comes second in the file.
  EXPECT_EQ(file.materials.at(mesh.primitives.at(1).material).alphaMode, "BLEND");
  // The box at x 3 reaches to 3.5, and x changes sign on the way to glTF's right-handed axes.
  EXPECT_EQ(file.accessors.at(mesh.primitives[0].attributes.at("POSITION")).minValues[0], -3.5);
  // The hips and three bones for each leg, the right ones made from the left.
  ASSERT_EQ(file.skins.at(0).joints.size(), 7u);
  // LeftThigh is at x -0.2 in the rig, so bones change sign along with the vertices.
  EXPECT_NEAR(file.nodes.at(file.skins[0].joints[1]).translation[0], 0.2, 1e-6);
}

TEST_F(Models, MistakesNameTheirField) {
  // A message gives the path of the field within the recipe, as in parts[0].colour. Only a part of
  // it is compared, because the file's name changes with the fixture's counter.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"parts": [{"box": 1, "colour": "red"}]})", ".json: parts[0].colour: no such field"},
      {R"({"box": 1, "color": "mauve"})", "color: the palette has no colour \"mauve\""},
      {R"({"box": [1, 2]})", "box: expected 3 numbers"},
      {R"({"parts": [{"tube": [[0, 0, 0], [1, 1, 1]]}]})", "parts[0]: \"radius\": a value is required"},
      {R"({"use": "a", "define": {"a": {"use": "a"}}})", "does it use itself?"},
      {R"({"use": "a", "with": {"size": 1}, "define": {"a": {"box": 1}}})", "with.size: "},
      {R"({"use": "gone.model.json"})", "use: there is no file"},
      {R"({"rig": "legs.rig.json", "box": 1, "bones": "Tail"})", "bones: the rig has no bone \"Tail\""},
      {R"({"box": 1, "scatter": {"count": 9, "radius": 1, "spacing": 5}})", "scatter: there is room for only 1"},
      {R"({"disc": 2, "wrap": {"sphere": 1}})", "reaches beyond what it is laid on"},
  };
  for (const auto& [json, message] : cases) {
    EXPECT_THAT([&] { Build(json); }, ThrowsMessage<core::ContentError>(HasSubstr(message)));
  }
}

}  // namespace
}  // namespace tandemere::bake
