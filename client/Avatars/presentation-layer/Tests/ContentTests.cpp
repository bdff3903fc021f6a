/*
 * Checks the way from content files to the skins that a state shows, and how states are layered.
 * The service tests take the shipped content through its stages: nothing, defaults only, then the
 * loaded catalog. The registry test writes a small catalog of its own to provoke duplicate ids,
 * foreign kinds and overlapping loads. The state tests need no engine, as they only layer values
 * and compare the sums.
 */
#include <gmock/gmock.h>

#include "client/Avatars/presentation-layer/Skins.h"
#include "client/Avatars/presentation-layer/Tests/PresentationFixture.h"
#include "client/Avatars/presentation-layer/TuvletState.h"
#include "tests/support/TestFiles.h"

namespace tandemere::client {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

using ContentServiceTest = PresentationFixture;

TEST_F(ContentServiceTest, GoesFromNothingToDefaultsToTheCatalog) {
  int refreshes = 0;
  const Subscription refreshed = ContentService::OnContentRefresh().Subscribe([&] { ++refreshes; });
  const TuvletAvatarState bob{.HairId = IdOf("hair.json#bob")};
  const auto hair = [&] { return ContentService::LoadAvatarStateContent(bob)[TuvletPart::Hair]; };

  ContentService::FloodLoad();
  EXPECT_FALSE(ContentService::IsFullyLoaded());
  // Before the service is initialized there isn't even a default to give, so the result is null
  // and the load request has no effect.
  EXPECT_EQ(hair(), nullptr);

  InitializeContent();
  // Fully loaded means that no load is in progress, so it already holds with defaults alone and no
  // hair loaded.
  EXPECT_TRUE(ContentService::IsFullyLoaded());
  EXPECT_EQ(ContentService::HairCountLoaded(), 0);
  EXPECT_EQ(hair()->Mesh, engine_->Content().Load<Mesh>("avatars/none.glb"));

  ContentService::FloodLoad();
  EXPECT_FALSE(ContentService::IsFullyLoaded());
  engine_.RunFrames(5);
  EXPECT_TRUE(ContentService::IsFullyLoaded());
  // The service loads many kinds of skin but announces them with a single refresh.
  EXPECT_EQ(refreshes, 1);
  EXPECT_EQ(hair()->Mesh->Name(), "bob");
  // The state leaves HatId at NoChange, which gives null and not the default hat.
  EXPECT_EQ(ContentService::LoadAvatarStateContent(bob)[TuvletPart::Hat], nullptr);
  EXPECT_TRUE(log_.Contains("Icon skins loaded 2"));
  EXPECT_THAT(log_.Failures(), IsEmpty());
}

TEST_F(ContentServiceTest, KeepsItsDefaultsWithoutACatalog) {
  ContentService::InitializeContentService("Nowhere/catalog.json");
  ContentService::FloodLoad();
  EXPECT_THAT(log_.Failures(), ElementsAre(HasSubstr("Nowhere/catalog.json")));
  EXPECT_TRUE(ContentService::IsFullyLoaded());

  // Shows three outcomes: the unset locomotion id asks for no change and gives null, kNoneId gives
  // null for a standalone clip, and -1, which no skin carries, gives the default clip.
  const auto content = ContentService::LoadAnimationStateContent({.TorsoStandalone = kNoneId, .LegsStandalone = -1});
  EXPECT_EQ(content.LocomotionAnimationSkin, nullptr);
  EXPECT_EQ(content.TorsoStandaloneAnimationSkin, nullptr);
  EXPECT_NE(content.LegsStandaloneAnimationSkin->Clip, nullptr);
}

TEST_F(ContentServiceTest, EveryListedSkinHasAnIdOfItsOwn) {
  LoadContent();
  // Starts with -1, which the tests use as an unknown id, and the small ids 0 to 3 that have a
  // meaning of their own in states. One set serves all parts, so ids must differ between parts
  // too.
  std::set<int32_t> ids{-1, 0, 1, 2, 3};
  for (const TuvletPartInfo& part : kTuvletParts) {
    const std::vector<std::string> paths = engine_->Content().Labelled(part.Name);
    EXPECT_GE(paths.size(), part.Part == TuvletPart::Head ? 1u : 3u) << part.Name;
    // A skin dropped for its kind or a repeated id would make the count smaller than the list.
    EXPECT_EQ(ContentService::CountLoaded(part.Part), std::ssize(paths)) << part.Name;
    for (const std::string& path : paths)
      EXPECT_TRUE(ids.insert(engine_->Content().Load<Skin>(path)->GetID()).second) << path;
  }
}

TEST(SkinRegistry, TakesTheFirstSkinOfItsOwnKindForEachId) {
  const testing_support::TemporaryFolder folder;
  folder.Write("catalog.json", R"({"hair": ["skins.json#*"]})");
  // Of these five, "again" is dropped for repeating id 9 and "head" for its kind, which leaves 9,
  // 5 and 7 in that order.
  folder.Write("skins.json", R"({
    "first": {"type": "HairSkin", "skinId": 9}, "again": {"type": "HairSkin", "skinId": 9},
    "head": {"type": "HeadSkin", "skinId": 8}, "b": {"type": "HairSkin", "skinId": 5}, "c": {"type": "HairSkin", "skinId": 7}
  })");
  testing_support::TestEngine engine({.ContentFolder = folder.Path()});
  RegisterPresentationLayer(*engine);
  engine->Content().LoadCatalog("catalog.json");

  SkinRegistry<HairSkin> registry;
  int completions = 0;
  const Subscription completed = registry.RegisterOnCompleteAction([&] { ++completions; });
  registry.LoadSkins("hair");
  // Starts while the first load is still running. It finishes second and is ignored, so there is
  // one completion and the three skins stay.
  registry.LoadSkins("nothing");
  engine.RunFrames(2);

  EXPECT_EQ(completions, 1);
  EXPECT_EQ(registry.CountLoadedSkins(), 3);
  EXPECT_EQ(registry.Get(9).Name(), "first");
  EXPECT_EQ(registry.TryGetSkin(8), nullptr);
  EXPECT_EQ(registry.Get(8).Mesh, nullptr) << "This content has no default asset.";
  std::array<int32_t, 2> ids{};
  EXPECT_EQ(registry.PeekLoadedSkins(ids), 2);
  EXPECT_THAT(ids, ElementsAre(9, 5));
}

TEST(States, AnAvatarTakesOnlyTheFieldsThatAreChanges) {
  TuvletAvatarState shown = TuvletAvatarState::Fallback();
  shown.Layer(TuvletAvatarState::NoChange());
  // One negative component rejects the whole body type. The color's squared length is 0.000005^2 =
  // 2.5e-11, below the limit of 1e-10, so it counts as no change.
  shown.Layer({.BodyType = {0.3f, 0.7f, -0.01f, 0.5f}, .HairColor = {0.000005f, 0, 0, 0}});
  EXPECT_EQ(shown, TuvletAvatarState::Fallback());

  TuvletAvatarState expected = shown;
  expected.BodyType = {0, 0, 1, 0};
  expected.HatId = -1;
  expected.ShoesColor = kBlack;
  // Zeros in a body type are a change, since only negative values are not. So are black, through
  // its alpha, and the id -1, although no skin carries it.
  shown.Layer({.BodyType = {0, 0, 1, 0}, .HatId = -1, .ShoesColor = kBlack});
  EXPECT_EQ(shown, expected);
}

TEST(States, AnAnimationChannelIsJudgedByItsIdAlone) {
  TuvletAnimationState shown = TuvletAnimationState::None(4);
  // The torso speed comes without a torso id and is ignored, while the legs' id 9 brings its start
  // time and speed along.
  shown.Layer({.TorsoStandaloneSpeed = 3, .LegsStandalone = 9, .LegsStandaloneStartTime = 7, .LegsStandaloneSpeed = 2});
  EXPECT_EQ(shown, (TuvletAnimationState{1, 4, 1, 4, 1, 9, 7, 2}));
}

TEST(States, AnOverlayKeepsAbsentTextsAndIsSilencedByNoChange) {
  TuvletOverlayState shown = TuvletOverlayState::None();
  shown.Layer({.OverheadText = "Ana", .OverheadSubText = "away", .SpeechEffect = 1});
  // The absent OverheadText keeps "Ana", but the empty subtext replaces "away". A speech effect of
  // -1 leaves the 1 in place, whereas the 0 in NoChange further down ends it.
  shown.Layer({.OverheadSubText = "", .SpeechEffect = -1, .BubbleSkin = 2});
  EXPECT_EQ(shown.OverheadText, "Ana");
  EXPECT_EQ(shown.OverheadSubText, "");
  EXPECT_EQ(shown.BubbleSkin, 2);
  EXPECT_EQ(shown.SpeechEffect, 1);

  TuvletOverlayState expected = shown;
  expected.SpeechEffect = 0;
  shown.Layer(TuvletOverlayState::NoChange());
  EXPECT_EQ(shown, expected);
}

TEST(IdHandling, ReadsTheLastFourBytesLowFirst) {
  // The last bytes 00 00 00 ff, lowest first, make 0xff000000, which is -16777216 as a signed
  // number.
  EXPECT_EQ(IdHandling::TryExtractInt("00000000-0000-0000-0000-0000000000ff"), -16777216);
  EXPECT_EQ(IdHandling::TryExtractInt("00000000-0000-0000-0000-000001000000"), 1);
  EXPECT_EQ(IdHandling::TryExtractInt("12345678-9abc-def0-1234-56789abcdef0"), -253838182);
  EXPECT_EQ(IdHandling::TryExtractInt("hair_bob"), std::nullopt);
}

}  // namespace

}  // namespace tandemere::client
