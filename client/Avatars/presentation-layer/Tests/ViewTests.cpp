/*
 * Spawns an avatar, sends it partial states through the presentation, and inspects the renderers,
 * property blocks and bones found below it by name. Since each state names only a few fields, the
 * tests also check that what earlier states set is kept. Content is loaded only by the tests that
 * call LoadContent, so the others see an avatar in its default skins.
 */
#include <gmock/gmock.h>

#include "client/Avatars/presentation-layer/Tests/PresentationFixture.h"
#include "platform/engine/ui/Label.h"

namespace tandemere::client {
namespace {

using testing::ElementsAre;
using testing::FloatNear;
using testing::Pointwise;

template <class T = MeshRenderer>
T& Find(SceneObject& avatar, std::string_view name) {
  return Require(avatar.FindBelow(name)).Require<T>();
}

using ViewTest = PresentationFixture;

TEST_F(ViewTest, DressesItselfWhenItsSkinsArrive) {
  TuvletState state = TuvletState::Neutral(1, 0);
  state.AvatarState.ShirtId = IdOf("shirt.json#hoodie");
  state.AvatarState.GlassesId = IdOf("glasses.json#round");
  SceneObject& avatar = Spawn(state);
  // The hoodie's skin has not arrived yet, so the default shirt is shown and, as the empty log at
  // the end confirms, no failure is reported.
  EXPECT_EQ(Find(avatar, "Shirt").GetMesh()->Name(), "tee");

  LoadContent();
  // No state is sent again after loading, so the view has to remember the ids that it could not
  // dress before.
  EXPECT_EQ(Find(avatar, "Shirt").GetMesh()->Name(), "hoodie");
  EXPECT_EQ(Find(avatar, "Glasses").Materials().size(), 2u);

  presentation_->TuvletSetAvatar(1, {.GlassesId = kNoneId});
  EXPECT_EQ(Find(avatar, "Shirt").GetMesh()->Name(), "hoodie");
  EXPECT_EQ(Find(avatar, "Glasses").GetMesh(), engine_->Content().Load<Mesh>("avatars/none.glb"));
  // Taking the glasses off also shrinks the material list, from the two of the round pair to one.
  EXPECT_EQ(Find(avatar, "Glasses").Materials().size(), 1u);
  EXPECT_THAT(log_.Failures(), testing::IsEmpty());
}

TEST_F(ViewTest, ColoursEachPartAndLendsColoursToNoseMouthAndHat) {
  constexpr Color kSkin{1, 0.8f, 0.6f}, kEars{1, 0, 0}, kBeard{0, 1, 0}, kShoes{0, 0, 1};
  SceneObject& avatar = Spawn();
  const auto own = [&](const char* part) { return Find(avatar, part).GetPropertyBlock().GetColor("_Replace_To_1"); };

  presentation_->TuvletSetAvatar(1, {.EarsColor = kEars, .BeardColor = kBeard, .ShoesColor = kShoes});
  EXPECT_EQ(own("Shoes"), kShoes);
  EXPECT_EQ(own("Shirt"), TuvletAvatarState::Fallback().ShirtColor);
  EXPECT_NE(own("Nose"), kEars) << "Neither its own colour nor the skin's has changed.";

  // The white given for nose and hat is not what they show: the nose takes the ears' colour and
  // the hat the beard's. The mouth follows the ears too, though no mouth colour is sent, because
  // the skin colour has changed.
  presentation_->TuvletSetAvatar(1, {.SkinColor = kSkin, .NoseColor = kWhite, .HatColor = kWhite});
  EXPECT_EQ(own("Nose"), kEars);
  EXPECT_EQ(own("Mouth"), kEars);
  EXPECT_EQ(own("Hat"), kBeard);
  EXPECT_EQ(own("Shoes"), kShoes);
  for (const char* part : {"body", "Gloves"})
    EXPECT_EQ(Find(avatar, part).GetPropertyBlock().GetColor("_Replace_To_2"), kSkin);
}

TEST_F(ViewTest, TakesItsBuildAndHeightButKeepsItsHeadsSize) {
  const struct {
    Vec4 BodyType;
    std::array<float, 7> Weights;
    float Scale;
  } cases[] = {
      {{0.5f, 0, 1, 0.5f}, {0, 0, 0, 0, 0, 0, 0}, 0.99f},     {{1, 0, 1, 0}, {0, 100, 0, 0, 0, 0, 0}, 0.92f},
      {{0, 0, 1, 1}, {10, 0, 0, 0, 0, 0, 0}, 1.06f},          {{0, 1, 0, 1}, {0, 0, 0, 0, 60, 0, 60}, 1.06f},
      {{0.75f, 0.5f, 0, 1}, {0, 0, 0, 25, 0, 40, 40}, 1.06f},
  };
  SceneObject& avatar = Spawn();
  for (const auto& test : cases) {
    presentation_->TuvletSetAvatar(1, {.BodyType = test.BodyType});
    std::array<float, 7> weights;
    for (size_t i = 0; i < weights.size(); ++i) weights[i] = Find(avatar, "Pants").GetBlendShapeWeight(i);
    EXPECT_THAT(weights, Pointwise(FloatNear(1e-3f), test.Weights));
    EXPECT_NEAR(avatar.WorldScale().y, test.Scale, 1e-5f);
    // The head is below the scaled avatar, so it needs the inverse scale, about 1.087 for an
    // avatar of 0.92, to stay at 1 in the world.
    EXPECT_NEAR(avatar.FindBelow("Head")->WorldScale().y, 1, 1e-5f);
  }
}

TEST_F(ViewTest, StaysUprightWhateverItsRotation) {
  SceneObject& avatar = Spawn();
  // The tilt of 40 degrees is dropped and the heading of 90 is kept.
  presentation_->TuvletSetFrame(1, {.Rotation = Euler(40, 90, 0)});
  EXPECT_LT(Angle(avatar.Rotation(), Euler(0, 90, 0)), 0.1f);
}

TEST_F(ViewTest, PutsTheStatusIconInItsFirstPlaceWhenEnabled) {
  // Instantiating the template directly, without the presentation, shows the icon's place before
  // any state has been applied.
  SceneObject& avatar = engine_->Content().Load<Template>("presentation/TuvletView.json")->Instantiate(*root_);
  EXPECT_EQ(Find(avatar, "Status Icon").GetPropertyBlock().GetVector("_MainTex_ST"), Vec4(0.25f, 0.25f, -0.6f, 0));
}

TEST_F(ViewTest, MakesRoomForTheStatusIconBesideTheName) {
  LoadContent();
  SceneObject& avatar = Spawn();
  auto& name = Find<WorldText>(avatar, "Name");
  const MeshRenderer& icon = Find(avatar, "Status Icon");
  const auto name_offset = [&] { return name.GetPropertyBlock().GetVector("_billboardTransform").z; };

  presentation_->SetOverlay(1, {.OverheadText = "<b>Ana</b>"});
  EXPECT_FALSE(icon.IsEnabled());
  EXPECT_EQ(name_offset(), 0);

  // This overlay carries no text, so the name stays and has to move over for the icon.
  presentation_->SetOverlay(1, {.StatusIconSkin = IdOf("icon.json#microphone_off")});
  EXPECT_TRUE(icon.IsEnabled());
  const Vec4 placed = icon.GetPropertyBlock().GetVector("_MainTex_ST");
  const float half_name = name.TextBounds().Extents.x;
  // An offset plus or minus half a width gives an edge: the icon's right edge must end before the
  // name's left edge. The next check puts the outer edges at equal distances from the centre, so
  // an icon that starts at -0.7 needs a name that ends at 0.7.
  EXPECT_LT(placed.z + placed.x / 2, name_offset() - half_name) << "They overlap.";
  EXPECT_NEAR(placed.z - placed.x / 2, -(name_offset() + half_name), 1e-5f) << "They are off centre.";
}

TEST_F(ViewTest, ShowsAndHidesCircleBubbleAndGhost) {
  LoadContent();
  SceneObject& avatar = Spawn();
  const auto shown = [&] {
    return std::vector{Find(avatar, "Circle").IsEnabled(), Find(avatar, "Bubble").IsEnabled(),
                       Find(avatar, "Bubble Icon").IsEnabled()};
  };
  presentation_->SetOverlay(1, {.CircleMode = CircleMode::ShowCircle, .BubbleSkin = 2, .BubbleIconSkin = 5});
  EXPECT_THAT(shown(), ElementsAre(true, true, true));
  // Without a bubble its icon is hidden too, although an icon skin is given. The circle isn't
  // mentioned and stays on.
  presentation_->SetOverlay(1, {.BubbleSkin = kNoneId, .BubbleIconSkin = 5});
  EXPECT_THAT(shown(), ElementsAre(true, false, false));

  presentation_->TuvletSetAvatar(1, {.GlassesId = IdOf("glasses.json#square")});
  const MaterialList clear = Find(avatar, "Glasses").Materials();
  const auto ghost = engine_->Content().Load<Material>("materials/Ghost.json");
  presentation_->SetOverlay(1, {.GhostMode = BlockedMode::Blocked});
  // The ghost takes every material slot, two on these glasses and one on the pants, so the number
  // of slots doesn't change.
  EXPECT_THAT(Find(avatar, "Glasses").Materials(), ElementsAre(ghost, ghost));
  EXPECT_THAT(Find(avatar, "Pants").Materials(), ElementsAre(ghost));
  presentation_->SetOverlay(1, {.GhostMode = BlockedMode::NotBlocked});
  // Unblocking brings back the materials of the skin that was worn before the ghost.
  EXPECT_EQ(Find(avatar, "Glasses").Materials(), clear);
}

}  // namespace
}  // namespace tandemere::client
