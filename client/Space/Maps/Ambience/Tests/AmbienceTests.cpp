/*
 * Loads a small place over the ambience template and checks, through the shared materials and the
 * scene's light, how presets are chosen, blended and undone. Expected values come from the presets
 * in the place below or from the library's. Tests run the engine for a set time between a change
 * and its check, so many of the numbers are points along a linear blend.
 */
#include <gmock/gmock.h>

#include "client/Space/Maps/Ambience/AmbienceSystem.h"
#include "platform/engine/assets/Assets.h"
#include "platform/engine/render/Lighting.h"
#include "tests/client/TestClient.h"

namespace tandemere::client {
namespace {

// The first preset of each list has no id, so it reports "default" and is what an empty id goes
// back to. It also leaves out the intensity, which stays at 1, the start of the blends towards 3
// below.
constexpr char kPlace[] = R"({"template": "ambience/Ambience.json", "components": {"AmbienceSystem": {
    "localAmbienceLightings": [
      {"LightColour": [1, 0, 0.6, 1], "LightRotation": [0, 350, 0], "RimMin": 0.2},
      {"UUID": "bright", "LightColour": [1, 0.6, 0, 1], "LightRotation": [0, 10, 0], "LightIntensity": 3}],
    "localAmbienceBackgroundColors": [{"MiddlePoint": 0.1}, {"UUID": "night", "MiddlePoint": 0.9}]}}})";

// Members are set up in the order they are declared, so both materials are held before the place
// loads. The tests read the sky through the same material that the system writes to.
class Ambience : public testing::Test, protected testing_support::TestClient {
 protected:
  AmbienceSystem& System() { return *scene_.FindComponent<AmbienceSystem>(); }
  const Light& Sun() { return *scene_.FindComponent<Light>(); }
  float MiddlePoint() const { return sky_->GetFloat("_MiddlePoint"); }

  std::shared_ptr<Material> sky_ = Resolve<Assets>().Load<Material>("materials/Sky.json");
  std::shared_ptr<Material> parts_ = Resolve<Assets>().Load<Material>("materials/Avatar.json");
  Scene& scene_ = Engine.Load(kPlace);
};

// Halfway through the two seconds the intensity is 2, between 1 and 3, and the turn from 350 to 10
// degrees stands at 0. Had the repeated command with no duration counted, the intensity would
// already be 3.
TEST_F(Ambience, ATransitionTakesTheShortWayRoundAndIsNotRestartedByItsOwnId) {
  EXPECT_EQ(System().CurrentLightingUUID(), "default");
  Engine.RunFrames(1);
  Console("ambience.setLighting bright 2");
  Engine.RunFor(0.5);
  Console("ambience.setLighting bright 0");
  Engine.RunFor(0.5);
  EXPECT_NEAR(Sun().Intensity, 2, 0.04f);
  // From a hue of 0.9 to one of 0.1, through red.
  EXPECT_NEAR(glm::distance(Sun().Color.ToVec4(), Vec4(1, 0, 0, 1)), 0, 0.03f);
  EXPECT_LT(Angle(Sun().Object().Rotation(), kIdentity), 0.5f);
  Engine.RunFor(1.1);
  EXPECT_FLOAT_EQ(Sun().Intensity, 3);

  // The five-second change back is cut off after one second by an immediate one. The further
  // second shows that the older change no longer writes to the light.
  System().SetAmbienceLighting("", 5);
  Engine.RunFor(1);
  System().SetAmbienceLighting("bright", 0);
  Engine.RunFor(1);
  EXPECT_FLOAT_EQ(Sun().Intensity, 3);
}

// After half a second the background is halfway from 0.1 to 0.9, while the slower lighting is a
// quarter of the way from 1 to 3. The later background change lands while the lighting still runs,
// which must reach 3 regardless.
TEST_F(Ambience, OverlappingChangesEachKeepToTheirOwnValues) {
  Engine.RunFrames(1);
  System().SetAmbienceBackgroundColor("night", 1);
  System().SetAmbienceLighting("bright", 2);
  Engine.RunFor(0.5);
  EXPECT_NEAR(MiddlePoint(), 0.5f, 0.03f);
  EXPECT_NEAR(Sun().Intensity, 1.5f, 0.04f);
  Engine.RunFor(1);
  EXPECT_FLOAT_EQ(MiddlePoint(), 0.9f) << "The map's own preset comes before the library's of that id.";

  System().SetAmbienceBackgroundColor("", 0);
  Engine.RunFor(1);
  EXPECT_FLOAT_EQ(MiddlePoint(), 0.1f);
  EXPECT_FLOAT_EQ(Sun().Intensity, 3);
}

// The unknown effect id is still reported as current while the snow stays as the single child.
// Unknown lighting and background ids leave the current ids alone.
TEST_F(Ambience, UnknownIdsChangeNothingThatShows) {
  const SceneObject& effects = *scene_.Find("Effect");
  System().SetAmbienceFX("confetti");
  System().SetAmbienceFX("snow");
  System().SetAmbienceFX("frogs");
  System().SetAmbienceLighting("eclipse", 0);
  System().SetAmbienceBackgroundColor("void", 0);
  Engine.RunFrames(1);
  ASSERT_EQ(effects.Children().size(), 1);
  EXPECT_EQ(effects.Child(0).Name(), "Snow");
  EXPECT_EQ(System().CurrentFXUUID(), "frogs");
  EXPECT_EQ(System().CurrentLightingUUID(), "default");
  EXPECT_EQ(System().CurrentBackgroundUUID(), "default");
}

TEST_F(Ambience, WithoutPresetsOfItsOwnAMapHasNoDefaultToGoBackTo) {
  Scene& bare = Engine.Load(R"({"template": "ambience/Ambience.json", "components": {"AmbienceSystem": {
      "localAmbienceLightings": [], "localAmbienceBackgroundColors": []}}})");
  AmbienceSystem& ambience = *bare.FindComponent<AmbienceSystem>();
  // The sky is written for the active scene, so this map has to be active before its middle point
  // can be read there.
  Engine->GetScenes().SetActive(bare);
  ambience.SetAmbienceLighting("morning", 0);
  ambience.SetAmbienceBackgroundColor("sunset", 0);
  EXPECT_FLOAT_EQ(MiddlePoint(), 0.66f);

  EXPECT_NO_THROW(ambience.SetAmbienceLighting("", 0));
  EXPECT_NO_THROW(ambience.SetAmbienceBackgroundColor("", 0));
  Engine.RunFrames(1);
  EXPECT_EQ(ambience.CurrentLightingUUID(), "morning");
  EXPECT_EQ(ambience.CurrentBackgroundUUID(), "sunset");
  EXPECT_FLOAT_EQ(MiddlePoint(), 0.66f);
}

// The 0.7 stands for a value written by someone else: it survives while another scene is active,
// and is overwritten once this one is active again. Unloading then brings back 0.5 and not 0.7,
// because the values to restore were taken before that write.
TEST_F(Ambience, TheSharedMaterialsFollowTheActiveSceneAndAreRestoredAfterIt) {
  Scenes& scenes = Engine->GetScenes();
  sky_->SetFloat("_MiddlePoint", 0.7f);
  scenes.SetActive(Engine.Load("{}"));
  EXPECT_FLOAT_EQ(MiddlePoint(), 0.7f);
  scenes.SetActive(scene_);
  EXPECT_FLOAT_EQ(MiddlePoint(), 0.1f);
  EXPECT_FLOAT_EQ(parts_->GetFloat("_RimMin"), 0.2f);

  scenes.UnloadNow(scene_);
  EXPECT_FLOAT_EQ(MiddlePoint(), 0.5f);
  EXPECT_FLOAT_EQ(parts_->GetFloat("_RimMin"), 0.61f);
}

TEST_F(Ambience, LeavingAMapRestoresTheSharedSky) {
  const float before = MiddlePoint();
  Join("Forest_Large");
  EXPECT_FLOAT_EQ(MiddlePoint(), 0.44f);
  Join("Home_Room");
  EXPECT_FLOAT_EQ(MiddlePoint(), before);
}

}  // namespace
}  // namespace tandemere::client
