/*
 * Checks the effect pools, the two texture animations and a map's dance floor in a running test
 * client. LoadBank gives the pool tests a bank with one event, Spark, and two instances. Their ids
 * start at 0, and the tests count on that.
 */
#include <gmock/gmock.h>

#include "client/Avatars/VFXManager/VFXManager.h"
#include "tests/client/TestClient.h"

namespace tandemere::client {
namespace {

class Effects : public ::testing::Test {
 protected:
  // The doubled braces are escapes for Format, so "Spark" gives {"name": "Spark"}.
  VFXEventRef Event(std::string_view name) {
    VFXEventRef event;
    ReadField(Node::Parse(Format(R"({{"name": "{0}"}})", name)), event, {client_.Engine->Content()});
    return event;
  }

  Scene& LoadBank() {
    return client_.Engine.Load(R"({"name": "Anchor", "position": [1, 2, 3], "components": {
        "VFXBankInstaller": {"vfxBankReference": "."},
        "VFXBankReference": {"vfxBank": {"elements": [{"vfxEvent": {"name": "Spark"}, "poolSize": 2, "vfxTemplate":
            {"components": {"ParticleSystem": {}, "VFXInstance": {"positionMode": "AttachToTransform"}}}}]}}}})");
  }

  // Has to stay above vfx_, which is resolved from it while the fixture is constructed.
  testing_support::TestClient client_;
  VFXManager& vfx_ = client_.Resolve<VFXManager>();
};

TEST_F(Effects, TakeTheirInstancesInTurn) {
  EXPECT_EQ(vfx_.PlayVFXEvent(Event("Spark"), nullptr), VFXManager::kNoBank);
  LoadBank();
  EXPECT_EQ(vfx_.PlayVFXEvent(Event("Other"), nullptr), VFXManager::kEventNotFound);
  // The third play gets id 0 again although nothing has stopped the first: a pool of two simply
  // wraps.
  for (const int id : {0, 1, 0}) EXPECT_EQ(vfx_.PlayVFXEvent(Event("Spark"), {.Position = Vec3(5)}, 0, nullptr), id);
  const SceneObject& effect = vfx_.TryGetVFXInstanceByID(0)->Object();
  EXPECT_EQ(effect.Position(), Vec3(5));
  vfx_.StopVFXEventByID(0);
  EXPECT_FALSE(effect.IsActive());
}

TEST_F(Effects, OneDestroyedWithItsParentIsMadeAnew) {
  SceneObject& anchor = *LoadBank().Find("Anchor");
  const int id = vfx_.PlayVFXEvent(Event("Spark"), &anchor);
  EXPECT_EQ(vfx_.TryGetVFXInstanceByID(id)->Object().Position(), Vec3(1, 2, 3));
  // The effect was attached to the anchor and goes with it, so its id now finds nothing.
  anchor.DestroyNow();
  EXPECT_EQ(vfx_.TryGetVFXInstanceByID(id), nullptr);
  // Uses up the pool's other instance, so that the next play comes round to the destroyed one and
  // has to make it again under the same id.
  vfx_.PlayVFXEvent(Event("Spark"), nullptr);
  EXPECT_EQ(vfx_.PlayVFXEvent(Event("Spark"), nullptr), id);
  EXPECT_TRUE(vfx_.TryGetVFXInstanceByID(id)->Object().Require<ParticleSystem>().IsPlaying());
}

TEST_F(Effects, AFlipBookRunsFromTheTopLeft) {
  const Scene& scene = client_.Engine.Load(R"({"components": {"MeshRenderer": {"materials": ["materials/Glow.json"]},
      "UVScreenAnimation": {"atlasGridSize": [4, 2], "randomizeFirstFrame": false, "framerate": 1}}})");
  const Renderer& renderer = *scene.FindComponent<Renderer>();
  // A cell is 1/4 wide and 1/2 high, and the top row of two starts at 0.5.
  EXPECT_EQ(renderer.GetPropertyBlock(0).GetVector("_MainTex_ST"), Vec4(0.25, 0.5, 0, 0.5));
  // Five steps at one per second lead to frame 5, the second cell of the lower row. The extra half
  // second keeps the check away from the moment of a step.
  client_.Engine.RunFor(5.5);
  EXPECT_EQ(renderer.GetPropertyBlock(0).GetVector("_MainTex_ST"), Vec4(0.25, 0.5, 0.25, 0));
}

TEST_F(Effects, TheDanceFloorSparklesForAPlayerAndItsEffectGoesBackWhenItHasRunOut) {
  client_.Join("Clubs_Large");
  const SceneObject& floor = *client_.MapScene().Find("Dance Floor");
  // The floor must be quiet with the local player alone, or the effect found later would not show
  // that the peer set it off.
  client_.Engine.RunFor(0.5);
  EXPECT_FALSE(floor.GetInChildren<VFXInstance>());
  client_.AddPeer("bo", floor.Position());
  ASSERT_TRUE(client_.RunUntil([&] { return floor.GetInChildren<VFXInstance>(); }, 1));
  // Inactive instances count too, so it isn't enough for the effect to be switched off: it must
  // have left the floor.
  EXPECT_TRUE(client_.RunUntil([&] { return !floor.GetInChildren<VFXInstance>(Search::IncludeInactive); }, 2));
}

TEST_F(Effects, AScrollingTextureStepsInEachFrameAndWraps) {
  const Scene& scene = client_.Engine.Load(R"({"components": {"MeshRenderer": {"materials": ["materials/Glow.json"]},
      "ScrollUV": {"targetRenderer": ".", "tiling": [3, 2], "scrollSpeed": [0.25, 0.5]}}})");
  // Five steps add up to 1.25 and 2.5, which wrap to 0.25 and 0.5.
  client_.Engine.RunFrames(5);
  EXPECT_EQ(scene.FindComponent<Renderer>()->GetPropertyBlock().GetVector("_MainTex_ST"), Vec4(3, 2, 0.25, 0.5));
}

}  // namespace
}  // namespace tandemere::client
