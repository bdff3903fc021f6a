/*
 * Drives avatars through a running test client and checks the outcome: which part each category
 * wears, the colours, body shape, height, ghost look, blinking and animation. The fixture spawns
 * avatars from the client's pool under one stage object. The tests then change a look, the mods or
 * the ghost flag and call Rebuild, which is what brings the parts up to date. Looks are laid over
 * the library's template, so an empty one still gives a dressed avatar. As each test ends, the
 * fixture also fails it for any failure that the log has captured.
 */
#include <gmock/gmock.h>

#include "client/Avatars/TDModels/TDModel.h"
#include "client/Avatars/Tuvlets/TuvletAssetLibrary.h"
#include "client/Avatars/Tuvlets/TuvletInstance.h"
#include "client/Play/Input/SimInputProvider.h"
#include "simulation/model/assets/ActionState.h"
#include "tests/client/TestClient.h"
#include "tests/support/LogCapture.h"

namespace tandemere::client {
namespace {

using testing_support::TestClient;

class Tuvlets : public ::testing::Test {
 protected:
  ~Tuvlets() override { EXPECT_THAT(log_.Failures(), ::testing::IsEmpty()); }

  // The null controller makes the avatar take the library's default one.
  TuvletInstance& Spawn(const AvatarDefinition& look) { return pool_.Spawn(stage_, look, nullptr); }

  static void Dress(TuvletInstance& avatar, const AvatarDefinition& look) {
    avatar.SetUserCustomisations(look);
    avatar.Rebuild();
  }

  // Throws for a part without meshes, so a test can't pass by looking at nothing.
  static MeshRenderer& RendererOf(const TuvletInstance& avatar, std::string_view category) {
    return *Require(avatar.FindPart(category), "part").Meshes().at(0)->GetRenderer();
  }

  // The simulation knows a category by its position in the library's list, so that position is the
  // index here. A value of 0 leaves the category alone, -1 empties it, and n picks the model at
  // index n - 1: 4 takes index 3, and 6 asks for index 5.
  sim::AvatarMods Mod(std::string_view category, int16_t value) const {
    const auto& categories = library_.ComponentTypeDefinitions;
    sim::AvatarMods mods;
    mods.Components.at(std::ranges::find(categories, category, &ComponentTypeDefinition::ComponentTypeID) -
                       categories.begin()) = value;
    return mods;
  }

  /// The top follows the animated skeleton, and the eyes hang from its head.
  static void ExpectOneSkeleton(TuvletInstance& avatar) {
    // The bones are compared by address. A part that still followed a skeleton of its own would
    // have a head too, but not this one.
    SceneObject* head = avatar.Animator()->Bone(HumanoidBone::Head);
    ASSERT_NE(head, nullptr);
    EXPECT_TRUE(avatar.FindPart("Eyes")->Object().IsBelow(*head));
    EXPECT_EQ(avatar.FindPart("Eyes")->Object().GetInParents<TuvletInstanceReference>()->Reference(), &avatar);
    EXPECT_THAT(avatar.FindPart("ClothingTop")->Meshes().at(0)->GetSkinnedRenderer()->Bones(),
                ::testing::Contains(head));
  }

  // Declared first, so that it is listening before the client starts and outlives it.
  testing_support::LogCapture log_;
  TestClient client_;
  TuvletAssetLibrary& library_ = client_.Resolve<TuvletAssetLibrary>();
  TuvletInstance::Pool& pool_ = client_.Resolve<TuvletInstance::Pool>();
  SceneObject& stage_ = client_.Engine->GetScenes().Active().AddObject("Stage");
};

TEST_F(Tuvlets, EveryModelAndPresetCanBeWorn) {
  TuvletInstance& avatar = Spawn({});
  for (const auto& [category, set] : library_.ComponentTypeDefinitions) {
    for (const TDModelTemplate& model : set->Models()) {
      // One avatar wears them all in turn, so each step also tests the removal of the model before
      // it. The categories that aren't named go back to the template's parts.
      Dress(avatar, {{{category, model.ModelID}}});
      EXPECT_EQ(avatar.FindPart(category)->ModelID, model.ModelID);
      EXPECT_GT(RendererOf(avatar, category).GetMesh()->VertexCount(), 0U);
    }
  }
  for (const auto& preset : library_.AvatarsMarketing) EXPECT_TRUE(library_.ValidateTuvletDefn(preset->Definition));
}

TEST_F(Tuvlets, ARebuildKeepsUnchangedPartsAndRecoloursAndReshapesThem) {
  TuvletInstance& avatar = Spawn({{{"Hat", "hat_crown"}}});
  const Handle<TDModel> top = avatar.FindPart("ClothingTop");
  const float with_hat = avatar.Height();

  // The expected weight of 40 comes from these numbers: a size of 0.7 is 2 * (0.7 - 0.5) = 0.4 of
  // the way from the medium body to the largest, and with no muscles and full curves that corner
  // is "Female_Fat" alone. The renderer counts weights up to 100, hence 40.
  Dress(avatar, {{}, {{"Skin", kBlack}, {"Shirt", kWhite}}, {{"Size", 0.7f}, {"Muscles", 0}, {"Curves", 1}}});
  // The same object has to be there still, recoloured and reshaped in place, not a new one of the
  // same model.
  EXPECT_EQ(avatar.FindPart("ClothingTop"), top.Get());
  const MeshRenderer& shirt = RendererOf(avatar, "ClothingTop");
  EXPECT_EQ(shirt.GetPropertyBlock().GetColor("_Replace_To_1"), kBlack);
  EXPECT_EQ(shirt.GetPropertyBlock().GetColor("_Replace_To_2"), kWhite);
  EXPECT_NEAR(shirt.GetBlendShapeWeight(shirt.GetMesh()->FindBlendShape("Female_Fat").value()), 40, 0.01);
  EXPECT_EQ(avatar.FindPart("Hat"), nullptr) << "A category that leaves the definition loses its part.";
  EXPECT_LT(avatar.Height(), with_hat);
  EXPECT_NEAR(avatar.Height(), 1.55, 0.1);
}

TEST_F(Tuvlets, ModsWinOverTheUserAndFiltersOverBoth) {
  // An empty model in the user's look doesn't take the template's shoes off, whereas the mod of -1
  // below does.
  TuvletInstance& avatar = Spawn({{{"Shoes", ""}, {"Hair", "hair_puffs"}}});
  EXPECT_NE(avatar.FindPart("Shoes"), nullptr);

  avatar.SetMods(Mod("Shoes", -1));
  avatar.Rebuild();
  EXPECT_EQ(avatar.FindPart("Shoes"), nullptr);

  // New mods replace the old ones as a whole, so the shoes come back. The frog hat makes the part
  // filters swap the hair, although the user chose another.
  avatar.SetMods(Mod("Hat", 4));
  avatar.Rebuild();
  EXPECT_NE(avatar.FindPart("Shoes"), nullptr);
  EXPECT_EQ(avatar.FindPart("Hat")->ModelID, "hat_frog");
  EXPECT_EQ(avatar.FindPart("Hair")->ModelID, "hair_curls");

  // An index past the end leaves the hat off, and with it goes the reason for the filter to change
  // the hair.
  avatar.SetMods(Mod("Hat", 6));
  avatar.Rebuild();
  EXPECT_TRUE(log_.Contains("Model index 5 is invalid for component type 'Hat'"));
  EXPECT_EQ(avatar.FindPart("Hair")->ModelID, "hair_puffs");
}

TEST_F(Tuvlets, ThePartsStayOnOneSkeletonWhateverBecomesOfTheBody) {
  TuvletInstance& avatar = Spawn({});
  ExpectOneSkeleton(avatar);
  // Models from other categories, an unknown id that gives way to the template's body, and a real
  // body in between. Whichever part brings the skeleton after each change, the others have to end
  // up on it.
  for (const char* body : {"top_vest", "unknown", "body_body", "hat_cap"}) {
    SCOPED_TRACE(body);
    Dress(avatar, {{{"Body", body}}});
    ExpectOneSkeleton(avatar);
    client_.Engine.RunFrames(2);
  }
}

TEST_F(Tuvlets, TheFeetStayOnTheGroundAtAnyHeightHoweverTheParentIsPlaced) {
  // Turned and enlarged, so that an offset worked out in the wrong space shows up as feet off the
  // ground.
  stage_.SetLocalPose({3, 0, 1}, Euler(0, 90, 0), Vec3(4));
  // The last height lies far outside the range from 0 to 1 and has to act like 1.
  for (const float height : {0.0f, 1.0f, 50.0f}) {
    TuvletInstance& avatar = Spawn({.Floats = {{"Height", height}}});
    client_.Engine.RunFrames(2);
    EXPECT_NEAR(avatar.Animator()->Bone(HumanoidBone::Hips)->LocalScale().y, height > 0 ? 1.1 : 0.9, 1e-5);
    EXPECT_NEAR(RendererOf(avatar, "Shoes").WorldBounds()->Min().y, 0, 0.05);
  }
}

TEST_F(Tuvlets, AGhostIsOneEvenWhileBlinkingAndThePoolForgetsIt) {
  TuvletInstance& avatar = Spawn({{{"Glasses", "glasses_round"}}});
  const MaterialList own = RendererOf(avatar, "Glasses").Materials();
  const auto all_ghostly = [&] {
    // The inactive renderers count as well, since the shut eyes are hidden until the next blink.
    return std::ranges::all_of(avatar.Object().GetAllInChildren<Renderer>(Search::IncludeInactive),
                               [&](Renderer* part) { return part->Materials().back() == library_.GhostMaterial; });
  };
  // Twice on, so that the second pass would show a part that took the ghost material for its own
  // and could no longer give the real one back.
  for (const bool ghost : {true, true, false}) {
    avatar.SetIsGhost(ghost);
    avatar.Rebuild();
    EXPECT_EQ(all_ghostly(), ghost);
  }
  EXPECT_EQ(RendererOf(avatar, "Glasses").Materials(), own);

  avatar.SetIsGhost(true);
  avatar.SetMods(Mod("Hat", 1));
  avatar.Rebuild();
  pool_.Despawn(avatar);
  EXPECT_TRUE(avatar.Object().Children().empty());
  // The rest proves something only if the pool hands out the very avatar that was a ghost.
  ASSERT_EQ(&Spawn({}), &avatar);
  // Spawning alone doesn't touch the materials. Rebuild puts the ghost material on if the flag is
  // still set, so a leftover flag shows here.
  avatar.Rebuild();
  EXPECT_NE(RendererOf(avatar, "Body").GetMaterial(), library_.GhostMaterial);
  EXPECT_EQ(avatar.FindPart("Hat"), nullptr);
  EXPECT_EQ(avatar.FindPart("Glasses"), nullptr);
  ExpectOneSkeleton(avatar);
}

TEST_F(Tuvlets, TheEyesShutForAMomentAndOpenAgain) {
  const SceneObject& eyes = Spawn({}).FindPart("Eyes")->Object();
  ASSERT_TRUE(client_.RunUntil([&] { return eyes.Find("Closed")->IsActive(); }, 6));
  EXPECT_FALSE(eyes.Find("Open")->IsActive());
  EXPECT_TRUE(client_.RunUntil([&] { return eyes.Find("Open")->IsActive(); }, 0.3));
}

TEST_F(Tuvlets, TheControllerFollowsTheMovementStateAlsoAcrossAChangeOfClothes) {
  TuvletInstance& avatar = Spawn({});
  Animator& animator = *avatar.Animator();
  // The number set and the state it must lead to. The 0 after a fall plays "Land" first and then
  // goes on to "Idle" while the number stays the same.
  const std::pair<int, const char*> steps[] = {{1, "Move"}, {3, "Jump"}, {2, "Fall"},
                                               {0, "Land"}, {0, "Idle"}, {1, "Move"}};
  for (const auto& step : steps) {
    animator.SetInt("State", step.first);
    EXPECT_TRUE(client_.RunUntil([&] { return animator.IsInState(step.second); }, 1)) << step.second;
  }
  Dress(avatar, {{{"ClothingTop", "top_hoodie"}}});
  // No frame has run since the change, so the state has to survive the rebuild itself and can't
  // have been reached anew.
  EXPECT_TRUE(animator.IsInState("Move"));
}

TEST_F(Tuvlets, AnAvatarThatArrivesAfterItsCharacterIsAnimatedByIt) {
  client_.Join("Clubs_Large");
  client_.Engine.RunFor(3);
  client_.Resolve<SimInputProvider>().Direction = {0, -1};
  client_.Engine.RunFor(0.3);
  // The character must already be walking without an avatar. Otherwise the test would not cover an
  // animator that missed the change to "Move".
  ASSERT_EQ(client_.MapScene().FindComponent<TuvletInstance>(), nullptr);

  client_.Console("users.update-avatar-appearance");
  client_.Engine.RunFor(0.3);
  const Animator& animator = *Require(client_.MapScene().FindComponent<TuvletInstance>(), "avatar").Animator();
  EXPECT_TRUE(animator.IsInState("Move"));
  EXPECT_NEAR(animator.GetFloat("Speed"), 5, 0.01);
}

}  // namespace
}  // namespace tandemere::client
