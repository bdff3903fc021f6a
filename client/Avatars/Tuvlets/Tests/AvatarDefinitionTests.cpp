/*
 * Tests how avatar definitions merge, compare and convert, how body shapes blend, and how avatars
 * are generated and filtered. The plain value tests build their avatars by hand. Those that need
 * models or settings resolve them from a test client, so they also check the content it loads and
 * can fail after a change to that content alone.
 */
#include <gmock/gmock.h>

#include "client/Avatars/Tuvlets/AvatarGenerator.h"
#include "client/Avatars/Tuvlets/TuvletAssetLibrary.h"
#include "client/Avatars/Tuvlets/TuvletPartFilters.h"
#include "simulation/model/AvatarState.h"
#include "tests/client/TestClient.h"
#include "tests/support/LogCapture.h"

namespace tandemere::client {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing_support::TestClient;
using Model = AvatarDefinition::TuvletModelProperty;

constexpr Color kRed{1, 0, 0, 1};

TEST(AvatarDefinition, AnEmptyModelErasesOnlyWhenAllowed) {
  const AvatarDefinition base{.Models = {{"Hair", "bob"}, {"Eyes", "round"}}, .Colors = {{"Skin", kWhite}}};
  const AvatarDefinition custom{.Models = {{"Hat", {}}, {"Hair", ""}, {"Eyes", "dreamy"}}, .Colors = {{"Skin", kRed}}};

  const AvatarDefinition kept = AvatarDefinition::Merge(base, custom, false);
  // Without erasing, the empty hair leaves the bob in place. Eyes are replaced where they stand,
  // and the hat, which the base lacks, goes to the end.
  EXPECT_THAT(kept.Models, ElementsAre(Model{"Hair", "bob"}, Model{"Eyes", "dreamy"}, Model{"Hat", {}}));
  EXPECT_THAT(kept.Colors, ElementsAre(TDColorProperty{"Skin", kRed}));
  // Erasing keeps the entry and gives it the empty id.
  EXPECT_EQ(AvatarDefinition::Merge(base, custom, true).GetModel("Hair"), "");
}

TEST(AvatarDefinition, ADiffHoldsWhatIsNewOrNoticeablyDifferent) {
  // The hat's absent id and empty id both mean nothing worn, yet they compare as different, so the
  // diff reports the hat. The scarf is missing from the second avatar and is not reported.
  const AvatarDefinition one{{{"Hat", {}}, {"Hair", "bob"}}, {{"Skin", kRed}, {"Scarf", kRed}}, {{"Size", 0.25f}}};
  const AvatarDefinition two{
      {{"Hat", ""}, {"Hair", "bob"}}, {{"Skin", {1, 1e-6f, 0, 1}}}, {{"Size", 0.25f}, {"Height", 0.5f}}};
  EXPECT_EQ(AvatarDefinition::Diff(one, two), (AvatarDefinition{{{"Hat", ""}}, {}, {{"Height", 0.5f}}}));
}

TEST(AvatarDefinition, ItSurvivesJson) {
  // The quotes need escaping, and the hat's absent id must not come back as an empty one.
  const AvatarDefinition avatar{
      {{"Hat", {}}, {"Hair", "a \"bob\""}}, {{"Skin", {0.1f, 0.2f, 0.3f, 1}}}, {{"Size", 0.7f}}};
  EXPECT_EQ(AvatarDefinition::FromJSON(avatar.ToString()), avatar);
  EXPECT_EQ(AvatarDefinition::FromJSON(AvatarDefinition().ToString()), AvatarDefinition());
}

TEST(AvatarDefinition, TheHostsAppearanceCarriesColoursOnTheBodyAndLaterPartsWin) {
  const AvatarDefinition avatar{{{"ClothingTop", "tee"}, {"Cape", "red"}}, {{"Skin", kRed}}, {{"Size", 1}}};
  FBAvatarAppearance appearance = AvatarDefinition::ToFBAvatarAppearance(avatar);
  EXPECT_EQ(appearance.ClothingTop.ModelId, FBID("tee"));
  // The avatar has no body model, so the body carries the colours and numbers with an unspecified
  // type.
  EXPECT_EQ(appearance.Body.Type, ComponentType::Unspecified);
  EXPECT_EQ(appearance.Body.Colors.size(), 1U);

  appearance.ClothingTop.Colors.push_back({"Skin", {0, 0, 1, 1}});
  // A type without a name comes back as its number, here 99. The beard is read before the body, so
  // the body's size of 1 replaces this 0, while the top comes after the body and turns the skin
  // blue.
  appearance.Beard = {.Type = static_cast<ComponentType>(99), .Scalars = {{"Size", 0}}};
  const AvatarDefinition back = AvatarDefinition::FromFBAvatarAppearance(appearance);
  EXPECT_THAT(back.Models, ElementsAre(Model{"99", {}}, Model{"Unspecified", {}}, Model{"ClothingTop", "tee"}));
  EXPECT_EQ(back.GetColor("Skin"), (Color{0, 0, 1, 1}));
  EXPECT_EQ(back.GetFloat("Size"), 1);
}

TEST(AvatarDefinition, EveryModelOfTheLibraryHasASkinInTheSimulationsState) {
  TestClient client;
  for (const auto& [category, set] : client.Resolve<TuvletAssetLibrary>().ComponentTypeDefinitions) {
    // Only the simulation's mods put these on, and they are no part of anyone's look.
    if (category == "Potato" || category == "Expression" || category == "Held") continue;
    for (const TDModelTemplate& model : set->Models()) {
      const AvatarDefinition wearer{{{category, model.ModelID}}};
      // 1 is the default skin, so getting it for a library model means that the mapping lacks that
      // model.
      EXPECT_NE(wearer.CurrentComponentModelToSkinID(category), 1) << model.ModelID;
    }
  }

  const AvatarDefinition avatar{
      {{"ClothingTop", "unknown"}, {"Hair", "hair_bob"}}, {{"Bottoms", {1, 0.5f, 0, 1}}}, {{"Curves", 1}}};
  const sim::AvatarState state = avatar.ToAvatarState();
  EXPECT_EQ(state.ShirtID, 1);
  EXPECT_EQ(state.HairID, avatar.CurrentComponentModelToSkinID("Hair"));
  // Channels are cut, not rounded: 0.5 * 255 is 127.5 and gives 127.
  EXPECT_EQ(state.PantsColor, (lockstep::ColorRGBA{255, 127, 0, 255}));
  // Unset colours have their own defaults in the state, grey for the hat and opaque black for the
  // nose, and not the transparent black of GetColor.
  EXPECT_EQ(state.HatColor, (lockstep::ColorRGBA{200, 200, 200, 255}));
  EXPECT_EQ(state.NoseColor, (lockstep::ColorRGBA{0, 0, 0, 255}));
  // The raw values count in steps of 1/65536, so 32768 is the 0.5 of a missing number and 65536 is
  // the 1 set for the curves.
  EXPECT_EQ(state.BodyType.X.Raw, 32768);
  EXPECT_EQ(state.BodyType.Z.Raw, 65536);
}

// The first case has size 0.5, so only rows 0 to 3 count, each by a quarter. The third is the far
// corner, row 7 of the thin table, with its two weights of 0.6.
TEST(TuvletAssetLibrary, BodyShapesBlendBetweenTheCornersOfTheCube) {
  const struct {
    float Size, Muscles, Curves;
    ByID<float> Expected;
  } cases[] = {
      {0.5f, 0.5f, 0.5f, {{"Female_Strong", 0.25f}, {"Male_Default", 0.25f}, {"Male_Strong", 0.25f}}},
      {1, 0, 1, {{"Female_Fat", 1}}},
      {0, 1, 0, {{"Male_Slim", 0.6f}, {"Male_Strong", 0.6f}}},
      {0.75f, 0, 0, {{"Male_Default", 0.5f}, {"Male_Fat", 0.5f}}},
      {-3, -1, 9, {{"Female_Slim", 1}}},
  };
  // The case is copied because looking up a shape that it doesn't list adds that shape with 0,
  // which is then the expected weight.
  for (auto [size, muscles, curves, expected] : cases) {
    const AvatarDefinition avatar{.Floats = {{"Size", size}, {"Muscles", muscles}, {"Curves", curves}}};
    // In the last case size -3 gives an extreme of 7, with muscles at -1 and straightness at -8.
    // The expected weight of 1 needs the blend to hold its inputs within 0 to 1.
    const ByID<float> weights = TuvletAssetLibrary::GetShapeValues(avatar);
    EXPECT_EQ(weights.size(), 7U);
    for (const auto& [name, weight] : weights) EXPECT_NEAR(weight, expected[name], 1e-6) << name << " at " << size;
  }
}

TEST(AvatarGenerator, AvatarsAreValidAndFollowFromTheirSeed) {
  TestClient client;
  const auto& generator = client.Resolve<AvatarGenerator>();
  EXPECT_EQ(generator.GetRandomAvatar(AvatarGenerationFlags::None), AvatarDefinition());
  EXPECT_EQ(generator.GetSeededAvatar("ann"), generator.GetSeededAvatar("ann"));
  EXPECT_NE(generator.GetSeededAvatar("ann"), generator.GetSeededAvatar("bob"));
  EXPECT_NE(generator.GetRandomAvatar(), generator.GetRandomAvatar());

  int hats = 0;
  for (int seed = 0; seed < 300; ++seed) {
    const AvatarDefinition avatar = generator.GetSeededAvatar(std::to_string(seed));
    ASSERT_TRUE(client.Resolve<TuvletAssetLibrary>().ValidateTuvletDefn(avatar));
    // Depends on the settings never leaving the hair out.
    ASSERT_TRUE(avatar.HasModel("Hair"));
    // Expects the beard to copy the hair's colour for every seed.
    ASSERT_EQ(avatar.GetColor("Beard"), avatar.GetColor("Hair"));
    hats += avatar.HasModel("Hat");
  }
  // Fits a hat on about one avatar in three. The seeds are fixed, so the count changes only with
  // the settings, the models or the order of draws.
  EXPECT_NEAR(hats, 100, 30);
}

TEST(TuvletPartFilters, RulesSwapRemoveAndProtectAndABadOneIsSkipped) {
  TestClient client;
  std::shared_ptr<TuvletPartFilters> filters;
  ReadField(Node::Parse(R"({"filters": [
    {"Source": "helmet", "ReplaceMatches": [{"FilterType": "AnyFromCategory", "CategoryIDType": "Hair"}]},
    {"Source": "cap", "ReplaceMatches": [{"FilterType": "Specific", "To": {"CategoryID": "Hair", "ModelID": "crop"}},
      {"FilterType": "Specific", "From": {"CategoryID": "Hair", "ModelID": "puffs"},
       "To": {"CategoryID": "Hair", "ModelID": "curls"}}]},
    {"Source": "wig", "ReplaceMatches": [{"FilterType": "ExcludeFromFilters"}]}]})"),
            filters, FieldContext{client.Engine->Content()});
  const auto overrides = [&](const char* hat, const char* hair) {
    // The filter returns only the entries to change, not the whole avatar, so an empty list means
    // that the look stays as it is.
    return filters->FilterAvatarDefinition({{{"Hat", hat}, {"Hair", hair}}}).Models;
  };
  const testing_support::LogCapture log;

  // An entry without an id takes the hair off.
  EXPECT_THAT(overrides("helmet", "bob"), ElementsAre(Model{"Hair", {}}));
  // The wig's own rule shields it from the helmet.
  EXPECT_THAT(overrides("helmet", "wig"), ElementsAre());
  EXPECT_THAT(overrides("", "bob"), ElementsAre());
  // The cap's first rule has no From and is skipped, but the second still applies and swaps puffs
  // for curls.
  EXPECT_THAT(overrides("cap", "puffs"), ElementsAre(Model{"Hair", "curls"}));
  EXPECT_THAT(log.Failures(), ElementsAre(HasSubstr("[PartFilter] \"cap\" From field is null")));
  // The cap's working rule names puffs, so a bob is left alone.
  EXPECT_THAT(overrides("cap", "bob"), ElementsAre());
}

}  // namespace
}  // namespace tandemere::client
