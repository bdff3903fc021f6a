/*
 * Checks the numbers that cameras and their helpers give, without reading back a drawn scene. Each
 * test loads small scenes from JSON and compares results with values worked out by hand: screen
 * mapping, the choice of light, the fit of the shadow map, and what is reported when nothing is
 * drawn.
 */
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Lighting.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/Model.h"
#include "platform/engine/render/RenderSystem.h"
#include "platform/engine/render/Tests/Fixtures.h"
#include "tests/engine/TestEngine.h"

namespace tandemere::engine {
namespace {

using testing_support::TestEngine;

TEST(Camera, MapsBetweenTheWorldAndTheScreen) {
  TestEngine engine({.Width = 200, .Height = 100});
  engine.Load(R"({"position": [0, 1, 0], "rotation": [0, 90, 0],
                  "components": {"Camera": {"main": true, "fieldOfView": 90, "nearClip": 1, "farClip": 101}}})");
  Camera& camera = *Camera::Main();

  // It looks along x, so its right is -z.
  EXPECT_THAT(camera.WorldToScreen({10, 6, -10}), IsAt(150, 75, 10));
  // At depth 10 a 90 degree lens sees 10 units up and, on a screen twice as wide as high, 20 to
  // the side. So 5 up is at 75 of 100 pixels, and 10 to the right at 150 of 200.
  EXPECT_THAT(camera.ScreenToWorld({150, 75, 10}), IsAt(10, 6, -10));
  EXPECT_THAT(camera.ScreenToRay({100, 100}).Origin, IsAt(1, 2, 0));
  EXPECT_LT(camera.WorldToViewport({-3, 1, 0}).z, 0);

  const Mat4 to_clip = camera.Projection() * camera.WorldToCamera();
  EXPECT_THAT(ProjectPoint(to_clip, {1, 1, 0}), IsAt(0, 0, -1));
  EXPECT_THAT(ProjectPoint(to_clip, {101, 1, 0}), IsAt(0, 0, 1));

  const Mat4 perspective = camera.Projection();
  camera.Orthographic = true;
  EXPECT_THAT(camera.WorldToScreen({40, 6, -10}), IsAt(200, 100, 40));
  EXPECT_THAT(camera.ScreenToRay({0, 0}).Direction, IsAt(1, 0, 0));
  // Orthographic is still true here, so the perspective result shows that a projection set by hand
  // wins over it.
  camera.SetProjection(perspective);
  EXPECT_THAT(camera.WorldToScreen({10, 6, -10}), IsAt(150, 75, 10));
}

TEST(Camera, TakesTheLightOfItsOwnScene) {
  TestEngine engine;
  Scene& studio = engine.Load(R"({"components": {"Camera": {}, "Light": {"color": "#ff0000"}}})");
  engine.Load(R"({"components": {"Light": {"color": "#00ff00"}}})");
  const RenderSystem& system = engine->Get<RenderSystem>();
  const View view = studio.FindComponent<Camera>()->GetView();
  EXPECT_THAT(system.LightingFor(view).Sun.Color, IsAt(1, 0, 0));
  // With its own scene's light off, the camera falls back on the other scene's.
  studio.FindComponent<Light>()->SetEnabled(false);
  EXPECT_THAT(system.LightingFor(view).Sun.Color, IsAt(0, 1, 0));
}

TEST(ShadowVolume, CoversWhatALongLensSeesFinelyAndKeepsToItsTexels) {
  TestEngine engine;
  auto& camera = *engine
                      .Load(R"({"position": [0, 35, -60], "rotation": [30, 0, 0],
                                  "components": {"Camera": {"fieldOfView": 12.7}}})")
                      .FindComponent<Camera>();
  const Bounds ground{kZero, {100, 2, 100}};
  const ShadowVolume volume = FitShadowVolume(camera.GetView(), {}, ground, 1024).value();
  // At 1024 texels a side this keeps the map under 51.2 units wide, though the ground is 200
  // across.
  EXPECT_LT(std::max(volume.TexelSize.x, volume.TexelSize.y), 0.05f);
  for (const Vec2 corner : {Vec2(0, 0), Vec2(540, 0), Vec2(0, 960), Vec2(540, 960)}) {
    const Ray ray = camera.ScreenToRay(corner);
    EXPECT_TRUE(Frustum(volume.WorldToClip).Touches(ray.At(*Plane().Raycast(ray)), 0));
  }

  camera.Object().SetPosition({0.377f, 35, -59.81f});
  const ShadowVolume moved = FitShadowVolume(camera.GetView(), {}, ground, 1024).value();
  // Clip space is 2 wide and the map 1024 texels, so 512 turns a clip distance into texels. The
  // box must have moved, and by a whole number of them.
  const Vec2 shift = Vec2(moved.WorldToClip[3] - volume.WorldToClip[3]) * 512.f;
  EXPECT_GT(glm::length(shift), 1);
  EXPECT_LT(glm::distance(shift, glm::round(shift)), 0.01f);
}

TEST(NoDisplay, RenderersStayVisibleAndPicturesHaveTheirSize) {
  TestEngine engine;
  Scene& scene = engine.Load(
      R"([{"components": {"Camera": {}}}, {"name": "Far", "position": [0, 0, -50], "components": {"MeshRenderer": {}}}])");
  engine.RunFrames(2);
  // It lies behind the camera and has no mesh, but the flag set on enabling changes only when a
  // screen is drawn.
  EXPECT_TRUE(scene.FindComponent<MeshRenderer>()->IsVisible());
  EXPECT_EQ(engine->Get<RenderSystem>().Screenshot().Height(), 960);
  EXPECT_THAT(ModelPreview().Render(*scene.Find("Far"), 8, 8).GetPixel(7, 7), IsColor("#00000000"));
}

}  // namespace
}  // namespace tandemere::engine
