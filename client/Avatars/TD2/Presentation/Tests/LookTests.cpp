/*
 * Checks the way an avatar's look takes from content files to the screen. A look is built as an
 * AvatarDefinition, goes through Converted, and ends as skins from ContentService or as avatars in
 * a Presentation. Tests that need the client's content call LoadContent after making their
 * TestClient, since ids and skins come from what has been loaded by then. The id table test writes
 * a small table of its own instead.
 */
#include <gmock/gmock.h>

#include "client/Avatars/TD2/Presentation/ClientPresentationExtensions.h"
#include "client/Avatars/TD2/Presentation/ContentMappingUtils.h"
#include "client/Avatars/TD2/Presentation/ItemLibrary.h"
#include "client/Avatars/Tuvlets/AvatarGenerator.h"
#include "client/Avatars/Tuvlets/TuvletAssetLibrary.h"
#include "client/Avatars/presentation-layer/ContentService.h"
#include "client/Avatars/presentation-layer/Presentation.h"
#include "platform/core/Files.h"
#include "platform/core/Numeric.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Mesh.h"
#include "platform/engine/render/RenderSystem.h"
#include "platform/engine/scene/Scenes.h"
#include "simulation/model/AvatarState.h"
#include "simulation/model/PresentationState.h"
#include "tests/client/TestClient.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestFiles.h"

namespace tandemere::client {
namespace {

using testing_support::TestClient;

// Waits for at least one hair as well as for the fully loaded flag, so a service with nothing in
// it doesn't count as ready. A failed ASSERT_TRUE ends this helper and marks the test as failed,
// but the calling test still runs on.
void LoadContent(TestClient& client) {
  ASSERT_TRUE(client.RunUntil([] { return ContentService::HairCountLoaded() > 0 && ContentService::IsFullyLoaded(); }));
}

TuvletAvatarState Converted(const AvatarDefinition& look) {
  return AvatarStateExtensions::ToTuvletAvatarState(look.ToAvatarState());
}

TEST(ContentMapping, EveryOlderModelIsTheSameMeshInTheNewerGeneration) {
  TestClient client;
  LoadContent(client);
  for (const AppearanceSlot& slot : kAppearanceSlots) {
    // The newer generation asks for a category "Head" instead, which no host sends.
    if (slot.Type == ComponentType::Body) continue;
    const std::string category = Format("{0}", slot.Type);
    const auto models = client.Resolve<TuvletAssetLibrary>().GetModelsByCategory(category);
    EXPECT_FALSE(models.empty()) << category;
    for (const std::string& model : models) {
      AvatarDefinition look;
      look.SetModel(category, model);
      // A model matches when its id ends in an underscore and the mesh's name, as "top_hoodie"
      // does for the mesh "hoodie". The underscore keeps a mesh named "die" from matching. The id
      // is tested first, so the mesh of a skin with id 0 is never touched.
      const auto is_model = [&](const TuvletPartSkin* skin) {
        return skin->GetID() != 0 && model.ends_with("_" + skin->Mesh->Name());
      };
      EXPECT_TRUE(std::ranges::any_of(ContentService::LoadAvatarStateContent(Converted(look)).Skins, is_model))
          << model;
    }
  }
}

TEST(ContentMapping, AnswersInEveryDirectionUpToARepeatedId) {
  const testing_support::TemporaryFolder folder;
  // The first and last rows share the id "1" but have different skins, which makes the last row
  // the repeated one.
  folder.Write("presentation/IDMappingTable.json", R"({"items": [
    {"id": "1", "skin_id": "A", "old_skin_id": "old"}, {"id": "2", "skin_id": "B", "old_skin_id": ""},
    {"id": "3", "skin_id": "C", "old_skin_id": ""}, {"id": "1", "skin_id": "D", "old_skin_id": ""}]})");
  // Declared after the folder, so the engine is destroyed before its files are.
  const testing_support::TestEngine engine({.ContentFolder = folder.Path()});

  // The order of these two lines matters: the first lookup meets the repeated id and throws, and
  // the same lookup then answers from the rows before it. Skin "D", in the repeating row, stays
  // unknown.
  EXPECT_THROW(ContentMappingUtils::TryGetSkinIDFromID("1"), ContentError);
  EXPECT_EQ(ContentMappingUtils::TryGetSkinIDFromID("1"), "A");
  EXPECT_EQ(ContentMappingUtils::TryGetIDFromSkinID("C"), "3");
  EXPECT_EQ(ContentMappingUtils::TryGetOldSkinIDFromSkinID("B"), "");
  EXPECT_EQ(ContentMappingUtils::TryGetSkinIDFromOldSkinID("old"), "A");
  EXPECT_EQ(ContentMappingUtils::TryGetSkinIDFromOldSkinID(""), std::nullopt);
  EXPECT_EQ(ContentMappingUtils::TryGetIDFromSkinID("D"), std::nullopt);
}

TEST(ItemLibrary, DrawsFromWhatWasLoadedWhenItWasMade) {
  TestClient client;
  // Made before loading on purpose: a library keeps the ids it found when it was made, so this one
  // still gives the fallback hair after the content has arrived.
  const ItemLibrary early;
  LoadContent(client);
  EXPECT_EQ(early.PopulateRandomProfile().HairId, kFallbackId);
  EXPECT_EQ(early.PopulateSequentialProfile(5).HairId, kFallbackId);

  std::array<int32_t, 3> noses{};
  // The array below has room for exactly three ids, so another count must stop the test here.
  ASSERT_EQ(ContentService::NoseCountLoaded(), 3);
  ContentService::NoseGetLoadedIds(noses);
  // Number 5 lies beyond the three noses, and the expected index is 5 mod 3 = 2.
  EXPECT_EQ(ItemLibrary().PopulateSequentialProfile(5).NoseId, noses[2]);

  const TuvletAvatarState random = ItemLibrary().PopulateRandomProfile();
  EXPECT_THAT(noses, testing::Contains(random.NoseId));
  // Not every field is drawn: the head stays at -1, the beard follows the hair's colour and the
  // ears keep the fallback colour.
  EXPECT_EQ(random.HeadId, -1);
  EXPECT_EQ(random.BeardColor, random.HairColor);
  EXPECT_EQ(random.EarsColor, TuvletAvatarState::Fallback().EarsColor);
}

// Leaves screenshots/avatars.png in the build folder, for judging the look by eye.
TEST(ContactSheet, ADozenAvatarsAreDrawn) {
  // Starts before the client, so that failures logged while it starts and loads count in the last
  // check too.
  const testing_support::LogCapture log;
  TestClient client({.Width = 1200, .Height = 800, .Display = DisplayMode::Offscreen});
  LoadContent(client);
  Scene& scene = client.Engine.Load(R"([
    {"name": "Avatars"},
    {"position": [0, 7.2, -20], "rotation": [12, 0, 0],
     "components": {"Camera": {"fieldOfView": 19, "clear": "Color", "background": "cream"}}},
    {"rotation": [50, 35, 0], "components": {"Light": {}, "Environment": {}}}])");
  // The avatars go under the first root, so "Avatars" must stay first in the scene's list.
  Presentation presentation(client.Engine->Content().Load<Template>("presentation/TuvletView.json"), *scene.Roots()[0]);
  // Taken before the first Resync, as the background against which the avatars' pixels are
  // compared.
  const Image empty = client.Engine->Get<RenderSystem>().Screenshot();

  // Latin, Cyrillic, Arabic and Han letters and an emoji, so that the overhead text has to cope
  // with several scripts.
  const char* names[] = {"Ana", "Bo", "Chiara", "Дмитрий", "Eli 🌟", "فاطمة", "Gus", "陽菜", "Ivo", "Jo", "Kim", "Léa"};
  std::vector<TuvletState> states;
  for (int i = 0; i < 12; ++i) {
    TuvletState& state = states.emplace_back(TuvletState::Neutral(i, 0));
    // Two rows of six, 1.6 apart and centred on x = 0: avatar 0 stands at x = -4 and height 3.1,
    // avatar 7 at (1 - 2.5) * 1.6 = -2.4 and height 0. The turn grows from 160 to 204 so that they
    // are seen from slightly different sides.
    state.FrameState = {.Position = {(i % 6 - 2.5f) * 1.6f, i < 6 ? 3.1f : 0, 0}, .Rotation = Euler(0, 160 + 4 * i, 0)};
    state.AvatarState = Converted(client.Resolve<AvatarGenerator>().GetSeededAvatar(names[i]));
    state.OverlayState.Layer({.OverheadText = names[i],
                              .Color = Color::FromHsv(static_cast<float>(i) / 12, 0.5f, 1),
                              .CircleMode = CircleMode::ShowCircle});
  }
  states[1].OverlayState.StatusIconSkin = sim::PresentationExtensions::StatusSkinMicrophoneOff;
  states[2].OverlayState.StatusIconSkin = sim::PresentationExtensions::StatusSkinSpeakersOff;
  states[6].OverlayState.Layer({.OverheadSubText = "away", .SubtextColor = kWhite});
  states[8].OverlayState.Layer({.BubbleSkin = kFallbackId, .BubbleIconSkin = kFallbackId});
  states[10].OverlayState.GhostMode = BlockedMode::Blocked;
  presentation.Resync(states, ResyncMode::Full);
  // Changed after the full resync, so the joystick reaches avatar 3 as a single frame update. The
  // time is set after that, and the picture is taken last.
  states[3].FrameState.Joystick = {0, 0, -5};
  presentation.TuvletSetFrame(3, states[3].FrameState);
  presentation.SetTime(0.6);

  const Image sheet = client.Engine->Get<RenderSystem>().Screenshot();
  sheet.SavePng(testing_support::ScreenshotPath("avatars.png"));
  for (const TuvletState& state : states) {
    // A point 1.2 above the avatar's position, so (-4, 4.3, 0) for avatar 0. Its pixel must differ
    // from the empty picture, which shows that something was drawn there.
    const Vec3 face = scene.FindComponent<Camera>()->WorldToScreen(state.FrameState.Position + 1.2f * kUp);
    EXPECT_NE(sheet.GetPixel(ToInt(face.x), ToInt(face.y)), empty.GetPixel(ToInt(face.x), ToInt(face.y)));
  }
  EXPECT_THAT(log.Failures(), testing::IsEmpty());
}

}  // namespace
}  // namespace tandemere::client
