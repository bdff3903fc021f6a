/*
 * Draws small scenes off screen and checks the colours of single pixels. The fixture opens an
 * engine with one orthographic camera; tests put objects in its scene with Add and read the result
 * with At, which takes a new screenshot, so a change made between two reads must show in the
 * second. Draw counts are read after a drawing and show which objects shared a call. When a test
 * ends the log must hold no failures.
 */
#include <glm/ext/matrix_transform.hpp>

#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Lighting.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/Model.h"
#include "platform/engine/render/RenderSystem.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/render/Tests/Fixtures.h"
#include "tests/engine/TestEngine.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestFiles.h"

namespace tandemere::engine {
namespace {

using testing::Not;

// A hex colour may carry alpha as a fourth pair: "80" is 128 of 255, about half, which the blended
// colours expected below rest on.
std::shared_ptr<Material> Flat(const char* hex, RenderState state = {}) {
  auto material = std::make_shared<Material>(Shader::BuiltIn("Unlit"), state);
  material->SetColor("_Color", *Color::Parse(hex));
  return material;
}

PropertyBlock Tint(const char* hex) {
  PropertyBlock block;
  block.SetColor("_Color", *Color::Parse(hex));
  return block;
}

/// A black screen of 80 by 80 pixels that shows x and y from -4 to 4, seen along z.
class Drawing : public testing::Test {
 protected:
  Drawing() { Open(); }
  // A test that expects a failure must clear the log before it ends, or this check fails it.
  ~Drawing() override { EXPECT_THAT(log_.Failures(), testing::IsEmpty()); }

  void Open() {
    // Emplacing destroys the engine before and all its objects, so references into the old scene
    // end here and the three pointers below are set anew.
    engine_.emplace(EngineSettings{.ContentFolder = testing_support::SourcePath("content"),
                                   .Width = 80,
                                   .Height = 80,
                                   .Display = DisplayMode::Offscreen});
    scene_ = &engine_->Load(R"({"position": [0, 0, -10],
        "components": {"Camera": {"orthographic": true, "orthographicSize": 4, "clear": "Color"}}})");
    camera_ = scene_->FindComponent<Camera>();
    system_ = &(*engine_)->Get<RenderSystem>();
  }

  template <class T = MeshRenderer>
  T& Add(Vec3 position, std::shared_ptr<Material> material, MeshData data = Square()) {
    SceneObject& object = scene_->AddObject("Thing");
    object.SetPosition(position);
    T& renderer = object.Add<T>();
    // Each call makes a mesh of its own, so a test about sharing one mesh must set it afterwards.
    renderer.SetMesh(std::make_shared<Mesh>(std::move(data)));
    renderer.SetMaterial(std::move(material));
    return renderer;
  }

  /// What shows now at a point of the world.
  Color32 At(float x, float y) {
    // The screen shows 8 units on 80 pixels, so a unit is 10 pixels and the origin is at pixel 40.
    // The point (-2, 2) is read at (20, 60), with rows counted from the bottom.
    return system_->Screenshot().GetPixel(static_cast<int>(40 + x * 10), static_cast<int>(40 + y * 10));
  }

  // Declared before the engine, and so destroyed after it.
  testing_support::LogCapture log_;
  std::optional<testing_support::TestEngine> engine_;
  Scene* scene_;
  Camera* camera_;
  RenderSystem* system_;
};

TEST_F(Drawing, BlocksAreCopiedAndLaidOverTheSharedMaterial) {
  const auto shared = Flat("#ff0000");
  Add({-2, 2, 0}, shared);
  MeshRenderer& tinted = Add({2, 2, 0}, shared);
  PropertyBlock block = Tint("#00ff00");
  tinted.SetPropertyBlock(block);
  // Neither this nor the next line may reach the tinted square: the block was copied when it was
  // set, and its green covers the material's colour. The plain square does follow the shared
  // material to yellow.
  block.SetColor("_Color", {1, 0, 1, 1});
  shared->SetColor("_Color", {1, 1, 0, 1});
  EXPECT_THAT(At(-2, 2), IsColor("#ffff00"));
  EXPECT_THAT(At(2, 2), IsColor("#00ff00"));
  EXPECT_THAT(At(2, -2), IsColor("#000000"));

  tinted.SetPropertyBlock(Tint("#0000ff"), 0);
  EXPECT_THAT(At(2, 2), IsColor("#0000ff"));
  // The block for material 0 won above without replacing the renderer's own, which is still green.
  EXPECT_EQ(tinted.GetPropertyBlock().GetColor("_Color"), (Color{0, 1, 0, 1}));
}

TEST_F(Drawing, SubMeshesTakeTheirOwnMaterialsAndBackFacesAreCulled) {
  MeshData halves = Square();
  // Each pair is a first index and a count, so the two triangles of the square become separate
  // submeshes, and take the materials in the same order.
  halves.SubMeshes = {{0, 3}, {3, 3}};
  MeshRenderer& renderer = Add(kZero, nullptr, halves);
  renderer.SetMaterials({Flat("#ff0000"), Flat("#00ff00")});
  EXPECT_THAT(At(-0.5f, 0.5f), IsColor("#ff0000"));
  EXPECT_THAT(At(0.5f, -0.5f), IsColor("#00ff00"));

  // A negative scale reverses the winding of the triangles as seen on screen, so culling must
  // allow for it. Turning the object round really does show its back, which is culled.
  renderer.Object().SetLocalScale({-1, 1, 1});
  EXPECT_THAT(At(0.5f, 0.5f), IsColor("#ff0000")) << "mirroring mustn't turn it inside out";
  renderer.Object().SetRotation(Euler(0, 180, 0));
  EXPECT_THAT(At(0.5f, 0.5f), IsColor("#000000"));
}

TEST_F(Drawing, TheTwoReplacementColoursTintTheirOwnVertices) {
  scene_->AddObject("Sun").Add<Light>();
  PropertyBlock block;
  block.SetColor("_Replace_To_1", {0.8f, 0, 0, 1});
  block.SetColor("_Replace_To_2", {0, 0, 0.8f, 1});
  const auto lit = std::make_shared<Material>(Shader::BuiltIn("Lit"));
  for (const auto& [x, weights] : {std::pair(-2.5f, Vec4(1, 0, 0, 0)), {0.f, Vec4(0)}, {2.5f, Vec4(0, 1, 0, 0)}}) {
    MeshData data = Square();
    // The first two numbers of the second UV set weigh the two replacement colours. The middle
    // square has zeros and stays white, which shows that the block alone tints nothing.
    data.Uvs[1].assign(4, weights);
    Add({x, 0, 0}, lit, data).SetPropertyBlock(block);
  }
  EXPECT_THAT(At(-2.5f, 0), IsColor("#cc0000", 20));
  EXPECT_THAT(At(0, 0), IsColor("#ffffff", 20));
  EXPECT_THAT(At(2.5f, 0), IsColor("#0000cc", 20));
  // The swap exchanges the colours, so the left square, weighted to the first, now takes the
  // second.
  lit->SetFloat("_SwapReplacement", 1);
  EXPECT_THAT(At(-2.5f, 0), IsColor("#0000cc", 20));
}

TEST_F(Drawing, GlassBlendsFromFarToNearAndGhostsShowOnlyTheirFront) {
  Add({-2, 0, 0}, Flat("#ff000080", {.Pass = RenderPass::Transparent}));
  Add({-2, 0, 1}, Flat("#00ff0080", {.Pass = RenderPass::Transparent}));
  Add({2, 0, 0}, Flat("#ff000080", {.Pass = RenderPass::Ghost}));
  Add({2, 0, 1}, Flat("#00ff0080", {.Pass = RenderPass::Ghost}));
  Add({2, 0, 2}, Flat("#0000ff", {.Pass = RenderPass::Ground}));
  // The camera looks along z, so the green at z 1 is further and comes first. Half green over
  // black is #008000, and half red over that #804000, though the red was added first.
  EXPECT_THAT(At(-2, 0), IsColor("#804000"));
  // Only the nearer ghost shows: half red over the blue ground, with no trace of the green between
  // them.
  EXPECT_THAT(At(2, 0), IsColor("#80007f"));
}

TEST_F(Drawing, ASkinnedMeshIsDrawnAndCulledWhereItsBonesAndShapesPutIt) {
  MeshData data = SkinnedSquare();
  data.BlendShapes = {{"Wide", {kZero, kZero, {4, 0, 0}, {4, 0, 0}}}};
  SceneObject& bone = scene_->AddObject("Bone");
  // The object stands far out of view on purpose. Only the bone puts the square on the screen, so
  // drawing or culling by the object's own position would lose it.
  auto& renderer = Add<SkinnedMeshRenderer>({100, 0, 0}, Flat("#ff0000"), data);
  renderer.SetBones({&bone});
  bone.SetPosition({-2, 2, 0});
  EXPECT_THAT(At(-2, 2), IsColor("#ff0000"));
  EXPECT_THAT(At(0.5f, 2), IsColor("#000000"));
  // A weight of 50 applies half of the shape. The right edge, at -1 with the bone at -2, moves by
  // half of 4 to 1, which takes in 0.5 but not 1.5.
  renderer.SetBlendShapeWeight(0, 50);
  EXPECT_THAT(At(0.5f, 2), IsColor("#ff0000"));
  EXPECT_THAT(At(1.5f, 2), IsColor("#000000"));
  EXPECT_TRUE(renderer.IsVisible());

  bone.SetPosition({-20, 0, 0});
  engine_->RunFrames();
  EXPECT_FALSE(renderer.IsVisible());
  EXPECT_EQ(system_->Statistics().DrawCalls, 0u);
}

// Builds a figure from two skinned parts and a rigid one on the same bone, then changes single
// parts. The parts may share a call only as long as each keeps its own colour, place and
// visibility, so each change is followed by a look at the part that changed or at its neighbours.
TEST_F(Drawing, AFiguresPartsShareACallAndShowAtOnceWhenOneIsHiddenSwappedOrGhosted) {
  scene_->AddObject("Sun").Add<Light>();
  SceneObject& root = scene_->AddObject("Root");
  root.SetPosition({0, -1, 0});
  const auto opaque = Flat("#ffffff");
  // Two parts that the one bone bends, and one that hangs from it.
  std::vector<MeshRenderer*> parts;
  for (const auto& [x, hex] : {std::pair(-2.f, "#ff0000"), {0.f, "#00ff00"}}) {
    MeshData data = SkinnedSquare();
    // Halves the squares and sets them side by side within the mesh, because the object's position
    // has no say in where a skinned part is drawn.
    for (Vec3& position : data.Positions) position = position * 0.5f + Vec3(x, 0, 0);
    auto& part = Add<SkinnedMeshRenderer>(kZero, opaque, data);
    part.SetBones({&root});
    part.SetPropertyBlock(Tint(hex));
    parts.push_back(&part);
  }
  SceneObject& hat = root.AddChild("Hat");
  hat.SetLocalPose({2, 0, 0}, kIdentity, Vec3(0.5f));
  auto& rigid = hat.Add<MeshRenderer>();
  rigid.SetMesh(std::make_shared<Mesh>(Square()));
  rigid.SetMaterial(opaque);
  rigid.SetPropertyBlock(Tint("#0000ff"));
  parts.push_back(&rigid);

  EXPECT_THAT(At(-2, -1), IsColor("#ff0000", 40));
  EXPECT_THAT(At(0, -1), IsColor("#00ff00", 40));
  EXPECT_THAT(At(2, -1), IsColor("#0000ff", 40));
  EXPECT_EQ(system_->Statistics().DrawCalls, 2u) << "one for the shadows and one for the colours";

  // Hiding the middle part must take it out of the shared call while its neighbours stay.
  parts[1]->SetEnabled(false);
  EXPECT_THAT(At(0, -1), IsColor("#000000"));
  EXPECT_THAT(At(-2, -1), IsColor("#ff0000", 40));
  root.SetPosition({0, 1, 0});
  EXPECT_THAT(At(2, 1), IsColor("#0000ff", 40)) << "the rigid part follows its bone";

  MeshData moved = Square();
  // The hat is scaled by a half, so 4 units in the mesh are 2 in the world, and the square moves
  // from y 1 to y 3.
  for (Vec3& position : moved.Positions) position += Vec3(0, 4, 0);
  rigid.SetMesh(std::make_shared<Mesh>(moved));
  EXPECT_THAT(At(2, 1), IsColor("#000000"));
  EXPECT_THAT(At(2, 3), IsColor("#0000ff", 40));

  const auto ghost = (*engine_)->Content().Load<Material>("materials/Ghost.json");
  for (MeshRenderer* part : parts) part->SetMaterial(ghost);
  constexpr char kGhostly[] = "#464b59";
  EXPECT_THAT(At(-2, 1), IsColor(kGhostly, 20));
  EXPECT_THAT(At(2, 3), IsColor(kGhostly, 20));
  EXPECT_EQ(system_->Statistics().DrawCalls, 2u) << "a ghost is drawn twice, its depth first, and casts no shadow";
  // One part turns opaque again while the others stay ghosts, so parts of one figure must be able
  // to draw in different passes.
  parts[1]->SetEnabled(true);
  parts[1]->SetMaterial(opaque);
  EXPECT_THAT(At(0, 1), IsColor("#00ff00", 40));
  EXPECT_THAT(At(-2, 1), IsColor(kGhostly, 20));
}

TEST_F(Drawing, AMergedPartShowsEveryChangeAtOnceThoughTheOthersStayAsTheyWere) {
  scene_->AddObject("Sun").Add<Light>();
  SceneObject& root = scene_->AddObject("Root");
  root.SetPosition({0, -1, 0});
  const auto opaque = Flat("#ffffff");
  const auto hat_colour = Flat("#0000ff");
  const auto skinned_square = [](float x, float y) {
    MeshData data = SkinnedSquare();
    for (Vec3& position : data.Positions) position = position * 0.5f + Vec3(x, y, 0);
    return data;
  };
  std::vector<MeshRenderer*> parts;
  for (const auto& [x, hex] : {std::pair(-2.f, "#ff0000"), {0.f, "#00ff00"}}) {
    auto& part = Add<SkinnedMeshRenderer>(kZero, opaque, skinned_square(x, 0));
    part.SetBones({&root});
    part.SetPropertyBlock(Tint(hex));
    parts.push_back(&part);
  }
  SceneObject& hat = root.AddChild("Hat");
  hat.SetLocalPose({2, 0, 0}, kIdentity, Vec3(0.5f));
  auto& rigid = hat.Add<MeshRenderer>();
  rigid.SetMesh(std::make_shared<Mesh>(Square()));
  rigid.SetMaterial(hat_colour);
  // Reads the counts of the last drawing, so it must follow an At that comes after the change.
  const auto expect_calls = [&](const char* after) {
    EXPECT_EQ(system_->Statistics().DrawCalls, 2u) << "still merged after " << after;
  };
  EXPECT_THAT(At(2, -1), IsColor("#0000ff", 40));
  expect_calls("the first frame");

  // Each of these is drawn from what the last frames found of the part, unless that is noticed.
  parts[0]->SetPropertyBlock(Tint("#ffff00"));
  // The neighbour is checked as well, since its colour comes from the same call and must not
  // shift.
  EXPECT_THAT(At(-2, -1), IsColor("#ffff00", 40)) << "a block set anew";
  EXPECT_THAT(At(0, -1), IsColor("#00ff00", 40));
  hat_colour->SetColor("_Color", *Color::Parse("#ff00ff"));
  EXPECT_THAT(At(2, -1), IsColor("#ff00ff", 40)) << "a shared material's colour";
  expect_calls("a change of colour");

  // Off and on again with no drawing between, so a check of the enabled state at drawing time
  // alone would see no change.
  parts[1]->SetEnabled(false);
  parts[1]->SetEnabled(true);
  EXPECT_THAT(At(0, -1), IsColor("#00ff00", 40)) << "hidden and shown again before the frame";
  expect_calls("hiding and showing");

  // The vertex count stays the same, so it can't tell the two meshes apart. The new one sits 2
  // higher, which takes the part from y -1 to y 1.
  parts[0]->SetMesh(std::make_shared<Mesh>(skinned_square(-2, 2)));
  EXPECT_THAT(At(-2, -1), IsColor("#000000")) << "swapped for a mesh of as many vertices elsewhere";
  EXPECT_THAT(At(-2, 1), IsColor("#ffff00", 40));
  expect_calls("a swap");

  const auto ghost = (*engine_)->Content().Load<Material>("materials/Ghost.json");
  // A ghost can't stay in the opaque call, so the hat has to leave it and then join it again.
  rigid.SetMaterial(ghost);
  EXPECT_THAT(At(2, -1), IsColor("#464b59", 20)) << "ghosted alone";
  rigid.SetMaterial(hat_colour);
  EXPECT_THAT(At(2, -1), IsColor("#ff00ff", 40)) << "and back";
  expect_calls("a ghost toggled");

  // The same part given the other part's colours by its material's own index.
  parts[1]->SetPropertyBlock(PropertyBlock());
  // The renderer's own block was emptied just before, so the cyan can come only from the block for
  // this material.
  parts[1]->SetPropertyBlock(Tint("#00ffff"), 0);
  EXPECT_THAT(At(0, -1), IsColor("#00ffff", 40)) << "a block for one material";
  expect_calls("a block for one material");
}

TEST_F(Drawing, DrawsOfOneMeshShareACallWhereNothingBetweenThemOverlaps) {
  const auto mesh = std::make_shared<Mesh>(Square());
  const auto add = [&](Vec3 position, float scale, const std::shared_ptr<Material>& material, const char* hex) {
    MeshRenderer& renderer = Add(position, material);
    renderer.SetMesh(mesh);
    renderer.Object().SetLocalScale(Vec3(scale));
    renderer.SetPropertyBlock(Tint(hex));
  };
  const auto opaque = Flat("#ffffff");
  // The squares are 1 wide and 2 apart, at -3, -1, 1 and 3. They differ in place and tint alone,
  // which one call can carry.
  for (int i = 0; i < 4; ++i) add({i * 2 - 3, 3, 0}, 0.5f, opaque, i % 2 ? "#ff0000" : "#00ff00");
  EXPECT_THAT(At(-3, 3), IsColor("#00ff00"));
  EXPECT_THAT(At(-1, 3), IsColor("#ff0000"));
  EXPECT_EQ(system_->Statistics().DrawCalls, 1u);

  // Red glass far and near of a green pane, which differs in how it is drawn: a red square may be drawn with the other
  // only if that doesn't move it to the other side of the green where they overlap.
  const auto green = Flat("#ffffff80", {.Pass = RenderPass::Transparent, .DoubleSided = true});
  const auto red = Flat("#ffffff80", {.Pass = RenderPass::Transparent});
  add({0, -2, 2}, 1.5f, green, "#00ff0080");
  add({1, -2, 1}, 0.5f, red, "#ff000080");
  // The far red at -3 misses the green, which spans -1.5 to 1.5, so it can join the near red: one
  // call for the opaque row, one for the reds and one for the green. The second, at -1, lies
  // behind the green and must come before it, which parts it from the near red and makes four.
  for (const auto& [far_x, calls, far_colour] : {std::tuple(-3.f, 3u, "#800000"), {-1.f, 4u, "#408000"}}) {
    add({far_x, -2, 3}, 0.5f, red, "#ff000080");
    EXPECT_THAT(At(1.25f, -2), IsColor("#804000")) << "near red over green";
    // Half red over black is #800000. Where the half green lies over it, the red is halved again,
    // to #408000.
    EXPECT_THAT(At(far_x - 0.25f, -2), IsColor(far_colour));
    EXPECT_EQ(system_->Statistics().DrawCalls, calls) << far_x;
  }
}

TEST_F(Drawing, ACasterOutOfViewStillThrowsASoftColouredShadow) {
  const auto lit = std::make_shared<Material>(Shader::BuiltIn("Lit"));
  Add(kZero, lit).Object().SetLocalScale(Vec3(3));
  // The caster is at x -8, outside the 4 units in view. The sun shines along x and z equally, so 8
  // units on in z the shadow falls on the origin, and it doesn't reach x 2.5.
  Add({-8, 0, -8}, lit);
  SceneObject& sun = scene_->AddObject("Sun");
  sun.SetRotation(Euler(0, 45, 0));
  sun.Add<Light>();
  const Color32 shaded = At(0, 0), sunny = At(2.5f, 0);
  EXPECT_LT(shaded.R, sunny.R - 40);
  // More blue than red shows that the shadow is tinted and not merely darker.
  EXPECT_GT(shaded.B, shaded.R + 5);
  system_->SetQualityLevel(0);
  // Level 0 draws no shadows, so the shaded point must match the sunny one exactly.
  EXPECT_EQ(At(0, 0), sunny);
}

TEST_F(Drawing, EdgesAreSmoothedAtTheHighestQuality) {
  Add({0.05f, 0, 0}, Flat("#ffffff"));
  // The square's right edge is at 1.05, and this pixel spans 1.0 to 1.1, so white covers half of
  // it and smoothing gives mid grey.
  EXPECT_THAT(At(1, 0), IsColor("#808080"));
  system_->SetQualityLevel(1);
  // Without smoothing the pixel is wholly in or out, far from grey either way.
  EXPECT_THAT(At(1, 0), Not(IsColor("#808080", 100)));
}

TEST_F(Drawing, TheSkyRunsThroughItsThreeColours) {
  const auto sky = std::make_shared<Material>(Shader::BuiltIn("Sky"));
  sky->SetColor("_TopColour", {1, 0, 0, 1});
  sky->SetColor("_MiddleColour", {0, 1, 0, 1});
  sky->SetColor("_BottomColour", {0, 0, 1, 1});
  scene_->AddObject("Sky").Add<Environment>().Sky = sky;
  camera_->Clear = ClearMode::Sky;
  camera_->Orthographic = false;
  // A negative pitch looks up, so -90 shows the top colour, 0 the horizon's and 90 the bottom one.
  for (const auto& [pitch, color] : {std::pair(-90.f, "#ff0000"), {0.f, "#00ff00"}, {90.f, "#0000ff"}}) {
    camera_->Object().SetRotation(Euler(pitch, 0, 0));
    EXPECT_THAT(At(0, 0), IsColor(color, 8));
  }
}

TEST_F(Drawing, CamerasDrawTheirLayersInOrderAndOverlaysComeLast) {
  Add(kZero, Flat("#ff0000")).Object().SetLocalScale(Vec3(3));
  Add({0, 0, 5}, Flat("#00ff00")).Object().SetLayer(3);
  camera_->Layers = LayerMask::Of(0);
  auto& second = camera_->Object().Add<Camera>();
  second.SetProjection(camera_->Projection());
  second.Layers = LayerMask::Of(3);
  // Keeps the first camera's picture but forgets its depth, so the green at z 5 shows over the red
  // at z 0, which would otherwise hide it.
  second.Clear = ClearMode::Depth;
  second.Order = 1;
  const Subscription overlay = system_->DrawingOverlay.Subscribe([](BatchList& batches) {
    // Overlay quads are laid out in pixels. This one is added first but has the higher order, so
    // it covers the white ones, and its clip keeps it to the first 20 columns.
    batches.AddQuads({.Clip = Rect{0, 0, 20, 80}, .Order = 1}, QuadOf({0, 60, 80, 20}, {}, {0, 0, 255}));
    batches.AddQuads({}, QuadOf({0, 60, 40, 20}));
    batches.AddQuads({}, QuadOf({40, 60, 40, 20}));
  });
  EXPECT_THAT(At(0, 0), IsColor("#00ff00"));
  EXPECT_THAT(At(2, 0), IsColor("#ff0000"));
  EXPECT_THAT(At(-2.5f, 2.5f), IsColor("#0000ff"));
  EXPECT_THAT(At(2.5f, 2.5f), IsColor("#ffffff"));
  // One call for each camera's square, one for the blue quad and one for the white pair.
  EXPECT_EQ(system_->Statistics().DrawCalls, 4u) << "the two white quads share a call";
  // The same pixel was white on the screen; a capture of the cameras leaves the overlay out.
  EXPECT_THAT(system_->CaptureCameras(80, 80).GetPixel(65, 65), IsColor("#ff0000"));

  // The second camera now draws first, and the other one's colour clear wipes out its green.
  second.Order = -1;
  EXPECT_THAT(At(0, 0), IsColor("#ff0000"));
}

TEST_F(Drawing, SpritesAndLinesShowAndATexturesChangesReachTheScreen) {
  const auto texture =
      std::make_shared<Texture>(Image(2, 2, Color32{255, 0, 0}), Sampling{.Mipmaps = false, .Smooth = false});
  SceneObject& object = scene_->AddObject("Sprite");
  // Turned by 90 degrees, the flat sprite is seen edge on and covers no pixel until it faces the
  // camera.
  object.SetRotation(Euler(0, 90, 0));
  auto& sprite = object.Add<SpriteRenderer>();
  sprite.Sprite = std::make_shared<Sprite>(Sprite{.Texture = texture, .PixelsPerUnit = 1});
  EXPECT_THAT(At(0.5f, 0.5f), IsColor("#000000"));
  sprite.Billboard = true;
  EXPECT_THAT(At(0.5f, 0.5f), IsColor("#ff0000"));
  // Replaces only the texel at (1, 1), the top right one, so the lower half stays red.
  texture->Update(Image(1, 1, Color32{0, 255, 0}), 1, 1);
  EXPECT_THAT(At(0.5f, 0.5f), IsColor("#00ff00"));
  EXPECT_THAT(At(0.5f, -0.5f), IsColor("#ff0000"));

  auto& line = object.Add<LineRenderer>();
  // The repeated point gives no direction to turn the ribbon by, and the line must still run
  // unbroken past it. Half the width is 0.3, so it reaches y 3.3.
  line.Positions = {{-3, 3, 0}, {0, 3, 0}, {0, 3, 0}, {3, 3, 0}};
  line.Width = 0.6f;
  EXPECT_THAT(At(0.1f, 3.15f), IsColor("#ffffff"));
  EXPECT_THAT(At(0.1f, 3.5f), IsColor("#000000"));
}

TEST_F(Drawing, APhotoUsesTheOverriddenProjectionAndTakesAStamp) {
  Add({3, 3, 0}, Flat("#ff0000"));
  // Maps clip 0.5 to 1 onto the whole picture, since 4 * (0.5 - 0.75) is -1 and 4 * (1 - 0.75) is
  // 1. In the world that is 2 to 4, just what the square at 3 covers, so it fills the photo to its
  // corners.
  camera_->SetProjection(glm::translate(glm::scale(Mat4(1), {4, 4, 1}), {-0.75f, -0.75f, 0}) * camera_->Projection());
  const Image photo = system_->Capture(*camera_, 32, 16, Flat("#0000ff80", {.Pass = RenderPass::Overlay}).get());
  EXPECT_EQ(photo.Width(), 32);
  // The stamp goes on last: half blue over the red.
  EXPECT_THAT(photo.GetPixel(0, 0), IsColor("#7f0080"));
  EXPECT_THAT(photo.GetPixel(31, 15), IsColor("#7f0080"));
}

TEST_F(Drawing, APreviewFramesThePosedModelAloneOnAClearBackground) {
  auto& model = Add<SkinnedMeshRenderer>(kZero, Flat("#ff000080", {.Pass = RenderPass::Transparent}), SkinnedSquare());
  SceneObject& bone = model.Object().AddChild("Bone");
  bone.SetLocalPose({50, 0, 0}, kIdentity, {1, 4, 1});
  model.SetBones({&bone});
  // Stands in front of the posed model but isn't part of it, so it must not appear.
  Add({50, 0, -0.5f}, Flat("#00ff00"));

  // The model's 8 units fill half the height, and the offset moves it down to the bottom half.
  const Image picture =
      ModelPreview{.Direction = kForward, .Padding = 1, .Offset = {0, 4}}.Render(model.Object(), 64, 64);
  // The view is 16 units high on 64 pixels, so 4 pixels a unit. The model, 2 by 8, covers columns
  // 28 to 36 and, moved down by 4 units, rows 0 to 32. The last two points lie just above it and
  // to its left. The half alpha is kept, not blended into a background.
  EXPECT_THAT(picture.GetPixel(32, 1), IsColor("#ff000080"));
  EXPECT_THAT(picture.GetPixel(29, 30), IsColor("#ff000080"));
  EXPECT_THAT(picture.GetPixel(32, 34), IsColor("#00000000"));
  EXPECT_THAT(picture.GetPixel(26, 16), IsColor("#00000000"));
}

TEST_F(Drawing, ResourcesOutliveAnEngineAndServeTheNext) {
  const auto material = Flat("#ffffff");
  material->SetTexture("_MainTex", std::make_shared<Texture>(Image(1, 1, Color32{0, 255, 0})));
  const std::shared_ptr<Mesh> mesh = Add(kZero, material).GetMesh();
  EXPECT_THAT(At(0, 0), IsColor("#00ff00"));
  // The material, texture and mesh have been drawn by the first engine, and the second must be
  // able to draw the same objects.
  Open();
  Add(kZero, material).SetMesh(mesh);
  EXPECT_THAT(At(0, 0), IsColor("#00ff00"));
}

TEST_F(Drawing, ABrokenShaderIsReportedOnceAndTheRestIsDrawn) {
  Add(kZero, std::make_shared<Material>(std::make_shared<Shader>("Broken", "void main() { nonsense }")));
  Add({2, 2, 0}, Flat("#ff0000"));
  // Two frames, so that a message repeated for each frame would show up as a second entry.
  engine_->RunFrames(2);
  EXPECT_THAT(At(2, 2), IsColor("#ff0000"));
  EXPECT_THAT(log_.Failures(), testing::ElementsAre(testing::HasSubstr("Shader Broken doesn't compile")));
  // Without this the fixture's own check would fail on the message expected here.
  log_.Clear();
}

TEST_F(Drawing, TheStockMaterialsAllDraw) {
  scene_->AddObject("Sun").Add<Light>();
  auto& renderer = Add<SkinnedMeshRenderer>(kZero, nullptr, SkinnedSquare());
  for (const char* name : {"Toy", "Avatar", "AvatarSwapped", "Glass", "Glow", "Water", "Ghost", "Squash", "Billboard",
                           "Circle", "Sparkle"}) {
    renderer.SetMaterial((*engine_)->Content().Load<Material>(std::string("materials/") + name + ".json"));
    // Only asks that something shows, as the materials differ too much for one expected colour.
    EXPECT_THAT(At(0.3f, 0.3f), Not(IsColor("#000000"))) << name;
  }
}

}  // namespace
}  // namespace tandemere::engine
