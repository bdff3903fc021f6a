/*
 * Plays the host of a room in edit mode and checks how the client answers: slot lists, cameras,
 * pulses, selection, customisations, their errors and the console commands. Requests go in through
 * Ask or Change, or as console lines, and results are read from the scene, from the recorded
 * messages and, for what others see, from a second player's simulation. The last test feeds the
 * asset library its own small definition instead.
 */
#include "client/Avatars/PlayerInstances/PlayerIndicators.h"
#include "client/Avatars/TDModels/TDModel.h"
#include "client/Avatars/VFXManager/VFXManager.h"
#include "client/Play/Input/GestureToActionQuickSelector.h"
#include "client/Shell/Logging/LogSystem.h"
#include "client/Space/Maps/Ambience/AmbienceSystem.h"
#include "client/Space/SpaceCustomization/SpaceCustomizationAssetLibrary.h"
#include "client/Space/SpaceCustomization/SpaceCustomizationCommands.h"
#include "client/Space/SpaceCustomization/Tests/RoomFixture.h"
#include "platform/core/Errors.h"
#include "platform/engine/assets/Assets.h"
#include "platform/engine/render/Lighting.h"
#include "simulation/model/Frame.h"
#include "simulation/model/commands/GeneralCommands.h"
#include "tests/sessions/TestDevice.h"

namespace tandemere::client {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Data = FBCustomizationData;

// The same colour twice, as the message carries it and as the renderer shows it.
constexpr FBColor kBlue{0, 0.5f, 1, 1};
constexpr Color kShownBlue{0, 0.5f, 1, 1};

class Room : public RoomFixture {
 protected:
  void Change(std::vector<FBSpaceCustomization> entries) {
    Ask(FBSpaceCustomizationsChangedRequest{"home", std::move(entries)});
  }
  std::string LiveCamera() { return Find<CamRig>().VirtualCamBrain->LiveCamera()->Object().Name(); }
  const SceneObject& ModelOf(std::string_view slot) { return Slot(slot).TDModel()->Object(); }
  // Raised by 0.6, to aim at the furniture and not at the floor under it.
  Vec3 MiddleOf(std::string_view slot) { return Slot(slot).Object().Position() + kUp * 0.6f; }
  bool IsThinking(std::string_view account) {
    return Player(account).Object().Require<ThoughtBubbleSystem>().ThoughtBubbleView()->IsActive();
  }
  // Takes a simulation frame, so that it can be asked of another player's device as well as of
  // this one.
  static bool IsAnyoneEditing(const lockstep::Frame& frame) {
    const auto editors = frame.Filter<sim::SpaceCustomization>();
    return editors.begin() != editors.end();
  }
};

TEST_F(Room, ListsItsSlotsAndThenThePiecesThatEveryMapHas) {
  const auto listed = [this] {
    Ask(FBGetSpaceSlotIdsRequest{"any"});
    const auto answers = client_.Host.Sent<FBGetSpaceSlotIdsResponse>();
    std::vector<std::string> lines;
    for (const FBSlotDetails& slot : answers.back().Payload.SlotDetails) {
      // Each line holds the id, the first category and the number of type tags. A sofa gives "sofa
      // FURNITURE 1", and the wall, which has no tag, "wall WALLPAPER 0".
      lines.push_back(Format("{0} {1} {2}", slot.SlotId.ToString(), slot.CustomizationCategories.value().at(0),
                             slot.SlotTypeTags.size()));
    }
    return lines;
  };
  Enter();
  EXPECT_THAT(listed(), ElementsAre("desk+chair FURNITURE 1", "lamp FURNITURE 1", "sofa FURNITURE 1",
                                    "tv+console FURNITURE 1", "wardrobe FURNITURE 1", "background SKYBOX 0",
                                    "lighting ILLUMINATION 0", "wall WALLPAPER 0", "floor FLOORING 0", "fx FX 0"));
  Enter("Forest_Large");
  // This map has no furniture, so only the five pieces of every room are left.
  EXPECT_EQ(listed().size(), 5);
  client_.Console("space_customization.randomize");
  // Randomising must succeed without any slots to change.
  EXPECT_EQ(Count<FBSpaceCustomizationsChangedResponse>(), 1);
}

TEST_F(Room, EditModePulsesTheSlotsMovesTheCameraAndIsSeenByOthersUntilItEnds) {
  Enter();
  const testing_support::TestDevice& bo = client_.AddPeer("bo");
  Seconds(2);
  const SceneObject& camera = Find<CamRig>().PrimaryCamera->Object();
  const Vec3 before = camera.Position();
  // Remembered because the pulse adds its own colour over the model and must leave this one as it
  // was, both during edit mode and after it.
  const Color sofa_colour = Override(ModelOf("sofa"), "_Replace_To_1");

  Edit();
  EXPECT_EQ(Count<FBShowEditSpaceModeResponse>(), 1);
  for (const char* slot : kFurnitureSlotIds) EXPECT_TRUE(IsHighlighted(ModelOf(slot))) << slot;
  EXPECT_EQ(Override(ModelOf("sofa"), "_Replace_To_1"), sofa_colour);
  // The camera has moved back by 5 units from where it stood.
  EXPECT_LT(glm::distance(camera.Position(), before - kForward * 5.f), 0.05f);
  // Read from the other player's verified frame, so the edit mode has really gone through the
  // simulation.
  EXPECT_TRUE(IsAnyoneEditing(bo.Verified()));
  EXPECT_TRUE(IsThinking("me"));
  EXPECT_FALSE(IsThinking("bo"));

  Ask(FBCategorySelectedRequest{CustomizationCategory::FURNITURE});
  // Furniture is chosen from the view that edit mode starts with, while the floor calls for a view
  // of the whole room.
  EXPECT_EQ(LiveCamera(), "Starting Point");
  Ask(FBCategorySelectedRequest{CustomizationCategory::FLOORING});
  EXPECT_EQ(LiveCamera(), "Whole Room");
  EXPECT_EQ(Count<FBCategorySelectedResponse>(), 2);

  Ask(FBHideEditSpaceModeRequest{});
  Seconds(1);
  EXPECT_EQ(Count<FBHideEditSpaceModeResponse>(), 1);
  for (const char* slot : kFurnitureSlotIds) EXPECT_FALSE(IsHighlighted(ModelOf(slot))) << slot;
  EXPECT_EQ(Override(ModelOf("sofa"), "_Replace_To_1"), sofa_colour);
  EXPECT_EQ(LiveCamera(), "Default Camera");
  EXPECT_FALSE(IsAnyoneEditing(bo.Verified()));
  EXPECT_FALSE(IsThinking("me"));
}

TEST_F(Room, SomeoneWhoEditsHasABubbleAlsoForThoseWhoComeLater) {
  Enter();
  testing_support::TestDevice& bo = client_.AddPeer("bo");
  // Sent from the other player's own game, so this client learns of it through the simulation
  // alone.
  bo.Game().SendCommand(sim::SpaceCustomizationEditStartCmd());
  EXPECT_TRUE(client_.RunUntil([&] { return IsThinking("bo"); }));

  // Going away and back builds the scene anew while the other is still editing. The bubble has to
  // come from the present state, as the start is long past.
  Enter("Forest_Large");
  Enter();
  EXPECT_TRUE(IsThinking("bo"));
  bo.Game().SendCommand(sim::SpaceCustomizationEditStopCmd());
  EXPECT_TRUE(client_.RunUntil([&] { return !IsThinking("bo"); }));
}

TEST_F(Room, ATapInEditModeSelectsOneSlotAndFramesIt) {
  Enter();
  TapAt(MiddleOf("sofa"));
  // Outside edit mode the same tap asks the host for nothing.
  EXPECT_EQ(Count<FBRequestEditSpaceCustomizationRequest>(), 0);

  Edit();
  TapAt(MiddleOf("sofa"));
  Seconds(2);
  EXPECT_EQ(LiveCamera(), "Furniture");
  // A selected slot has its colliders off, so this second tap must not add a request.
  TapAt(MiddleOf("sofa"));
  const auto requests = client_.Host.Sent<FBRequestEditSpaceCustomizationRequest>();
  ASSERT_EQ(requests.size(), 1) << "The selected slot can't be tapped again.";
  EXPECT_EQ(requests[0].Payload.SlotDetails.SlotId, FBID("sofa"));
  EXPECT_THAT(requests[0].Payload.SlotDetails.SlotTypeTags, ElementsAre(FBID("sofa")));
  EXPECT_FALSE(IsHighlighted(ModelOf("sofa")));
  EXPECT_TRUE(IsHighlighted(ModelOf("lamp")));
  const Vec3 seen = Find<CamRig>().PrimaryCamera->WorldToViewport(MiddleOf("sofa"));
  // The middle of the view is (0.5, 0.5). The depth is left out, as only the place on the screen
  // matters.
  EXPECT_LT(glm::distance(Vec3(seen.x, seen.y, 0), Vec3(0.5f, 0.5f, 0)), 0.03f);

  // A new model for the selected slot is framed again, and one for another slot is not.
  Ask(FBCategorySelectedRequest{CustomizationCategory::FX});
  Change({{"lamp", Data{"lamp_tulip", kBlue}}});
  EXPECT_EQ(LiveCamera(), "Whole Room");
  EXPECT_TRUE(IsHighlighted(ModelOf("lamp")));
  Change({{"sofa", Data{"sofa_shell", kBlue}}});
  EXPECT_EQ(LiveCamera(), "Furniture");
}

TEST_F(Room, TheEmoteWheelStaysShutInEditMode) {
  Enter();
  Edit();
  // The finger stays down through both checks, held on the user's own avatar.
  Press(0, Find<CamRig>().PrimaryCamera->WorldToScreen(Player("me").Object().Position() + kUp));
  Seconds(1.5);
  EXPECT_FALSE(Find<GestureToActionQuickSelector>().TouchingLocalPlayer());
  EXPECT_FALSE(Find<GestureToActionQuickSelector>().IsShowingActions());
}

TEST_F(Room, CustomisationsChangeEveryPieceAndEntriesWithoutDataUndoThem) {
  Enter();
  const auto& ambience = Find<AmbienceSystem>();
  const Material& sky = *Find<Environment>().Sky;
  const auto look = [&] {
    // The tuple holds copies, so the original look stays as it was while the room changes.
    return std::tuple(Slot("sofa").CurrentModelUUID(), Override(ModelOf("sofa"), "_Replace_To_1"),
                      Override(Object("Walls"), "_Replace_To_1"), Override(Object("Floor"), "_Replace_To_1"),
                      sky.GetColor("_TopColour"), Find<Light>().Color, Object("Effect").Children().size());
  };
  const auto original = look();

  // The entries mix full data, a colour alone, an id alone and no data at all. No slot is called
  // "piano", and that entry must neither fail the request nor leave a failure in the log.
  Change({{"sofa", Data{"sofa_daybed", kBlue}},
          {"piano", Data{"grand", kBlue}},
          {"wall", Data{std::nullopt, kBlue}},
          {"floor", Data{}},
          {"background", Data{"night", std::nullopt}},
          {"lighting", Data{"moonlight", std::nullopt}},
          {"fx", Data{"snow", std::nullopt}}});
  EXPECT_EQ(Count<FBSpaceCustomizationsChangedResponse>(), 1);
  EXPECT_EQ(Slot("sofa").TDModel()->ModelID, "sofa_daybed");
  // The old model has to be gone and not merely covered by the new one.
  EXPECT_EQ(Slot("sofa").ModelContainer().Children().size(), 1);
  EXPECT_EQ(Override(ModelOf("sofa"), "_Replace_To_1"), kShownBlue);
  // The darker shade is 0.7 of the blue: 0.7 * 0.5 = 0.35 and 0.7 * 1 = 0.7.
  EXPECT_EQ(Override(Object("Walls"), "_Replace_To_2"), (Color{0, 0.35f, 0.7f, 1}));
  EXPECT_EQ(Override(Object("Floor"), "_Replace_To_1"), kWhite);
  EXPECT_NEAR(sky.GetColor("_TopColour").B, 0x4a / 255.f, 1e-3f);
  EXPECT_FLOAT_EQ(Find<Light>().Intensity, 0.8f);
  EXPECT_EQ(ambience.CurrentFXUUID(), "snow");
  EXPECT_EQ(Object("Effect").Children().size(), 1);

  client_.Console("space_customization.reset");
  // The default is back at full size at once, without the 0.2 seconds for which an animated swap
  // hides the model.
  EXPECT_EQ(ModelOf("sofa").LocalScale(), kOne);
  Frames(1);
  EXPECT_EQ(look(), original);
}

TEST_F(Room, OnlyAnotherModelIsAnimatedAndNotOnArrival) {
  // Joins directly, because Enter would wait until the quiet time on arrival is over.
  client_.Join("Home_Room");
  scene_ = &client_.MapScene();
  int updates = 0;
  const Subscription counting = Slot("sofa").OnModelUpdate.Subscribe([&](auto&) { ++updates; });
  Change({{"sofa", Data{"sofa_shell", kBlue}}});
  // Another model, but within the first 2 seconds: it counts as an update and isn't animated.
  EXPECT_EQ(ModelOf("sofa").LocalScale(), kOne);

  Seconds(2);
  // The handle goes empty if its model is destroyed, so it shows that repeating the same id and
  // colour rebuilds nothing.
  const Handle<TDModel> shown = Slot("sofa").TDModel();
  Change({{"sofa", Data{"sofa_shell", kBlue}}});
  EXPECT_TRUE(shown);
  // Without a colour the slot falls back to its default, white. The model is rebuilt for that, but
  // the count of updates stays at 1.
  Change({{"sofa", Data{"sofa_shell", std::nullopt}}});
  EXPECT_EQ(Override(ModelOf("sofa"), "_Replace_To_1"), kWhite);
  EXPECT_EQ(ModelOf("sofa").LocalScale(), kOne);
  EXPECT_EQ(updates, 1);

  Change({{"sofa", Data{"sofa_cosy", kBlue}}});
  EXPECT_EQ(updates, 2);
  // Change runs only two frames, so the new model is still within its 0.2 hidden seconds.
  EXPECT_EQ(ModelOf("sofa").LocalScale(), kZero);
  EXPECT_TRUE(Slot("sofa").Object().GetInChildren<VFXInstance>());
  Seconds(0.25);
  // Past 0.2 seconds the model is visible and wobbling. The shake has no strength along y, so the
  // height is exactly 1 while the whole scale isn't yet.
  EXPECT_EQ(ModelOf("sofa").LocalScale().y, 1);
  EXPECT_NE(ModelOf("sofa").LocalScale(), kOne);
  Seconds(1);
  EXPECT_LT(glm::distance(ModelOf("sofa").LocalScale(), kOne), 1e-5f);
}

TEST_F(Room, AnUnknownModelKeepsTheOldOneAndFailsTheRequestAfterTheRestIsApplied) {
  // Runs however the test ends, also when the ASSERT below returns early, so that warnings don't
  // stay on for later tests.
  const core::ScopeExit restore([] { LogSystem::SetLogTypeEnabled(LogType::Warning, false); });
  LogSystem::SetLogTypeEnabled(LogType::Warning, true);
  Enter();
  // The unknown model comes first, so the lamp shows that the entries after it are still applied.
  Change({{"sofa", Data{"hammock", kBlue}}, {"wardrobe", Data{}}, {"lamp", Data{"lamp_globes", kBlue}}});
  EXPECT_EQ(Slot("sofa").TDModel()->ModelID, "sofa_cosy");
  EXPECT_EQ(Slot("wardrobe").TDModel()->ModelID, "wardrobe_arch");
  EXPECT_EQ(Slot("lamp").TDModel()->ModelID, "lamp_globes");
  // The request gets an error in place of its response, and not both.
  EXPECT_EQ(Count<FBSpaceCustomizationsChangedResponse>(), 0);
  const auto errors = client_.Host.Sent<FBErrorResponse>();
  ASSERT_EQ(errors.size(), 1);
  EXPECT_EQ(errors[0].Id, "request");
  EXPECT_THAT(errors[0].Payload.Reason.value(), HasSubstr("hammock"));
  EXPECT_TRUE(log_.Contains("[SpaceCustomizationAssetLibrary GetModelByID] No model found with ID hammock"));
  // Without this, TearDown would fail the test for the messages it provoked itself.
  log_.Clear();
}

TEST_F(Room, TheConsoleStepsThroughEveryModelAndPreset) {
  Enter();
  const auto& library = client_.ResolveInMap<SpaceCustomizationAssetLibrary>();
  // In the order of kFurnitureSlotIds, as the loop pairs the two by index.
  const std::array names{"Desk", "Lamp", "Sofa", "TV", "Wardrobe"};
  for (size_t i = 0; i < names.size(); ++i) {
    const std::vector<std::string> models = library.GetModelsByCategory(kFurnitureSlotIds[i]);
    EXPECT_GE(models.size(), 2);
    for (size_t step = 1; step <= models.size(); ++step) {
      client_.Console(Format("space_customization.next {0} off", names[i]));
      // Starts from the first model and ends on it again: with three models the indices are 1, 2
      // and 0.
      EXPECT_EQ(Slot(kFurnitureSlotIds[i]).CurrentModelUUID(), models[step % models.size()]);
    }
  }

  const auto& ambience = Find<AmbienceSystem>();
  std::vector<std::string> seen;
  for (int step = 0; step < 4; ++step) {
    for (const char* piece : {"Background", "Lightning", "FX"}) {
      client_.Console(Format("space_customization.next {0} off", piece));
    }
    seen.push_back(Format("{0} {1} {2}", ambience.CurrentBackgroundUUID(), ambience.CurrentLightingUUID(),
                          ambience.CurrentFXUUID()));
  }
  // Backgrounds and lightings differ in all four steps, while the effects start over at the
  // fourth, after fireflies, snow and confetti.
  EXPECT_THAT(seen, ElementsAre("sunset golden_hour fireflies", "night moonlight snow", "candy party confetti",
                                "day morning fireflies"));
}

TEST_F(Room, TheLibrarySkipsModelsWithoutACategoryOrWithATakenId) {
  // The id "a" comes up twice, and the set with "c" has no category.
  const Node json = Node::Parse(R"({"SlotTypeDefinitions": [
      {"ModelSet": {"CategoryID": "lamp", "Models": {"a": {}, "b": {}}}},
      {"ModelSet": {"Models": {"c": {}}}},
      {"ModelSet": {"CategoryID": "sofa", "Models": {"a": {}, "d": {}}}}]})");
  std::shared_ptr<SpaceCustomizationAssetLibrary> library;
  ReadField(json, library, {.Content = client_.Resolve<Assets>(), .Owner = nullptr, .Roots = {}});
  library->Init();
  EXPECT_THAT(library->GetModelsByCategory("lamp"), ElementsAre("a", "b"));
  // The first set keeps "a", and the later set loses only that model and still gets "d".
  EXPECT_THAT(library->GetModelsByCategory("sofa"), ElementsAre("d"));
  // An unknown category gives an empty list and is no error.
  EXPECT_THAT(library->GetModelsByCategory("piano"), ElementsAre());
  EXPECT_EQ(library->GetModelByID("a")->CategoryID, "lamp");
  EXPECT_FALSE(library->GetModelByID("c"));
}

}  // namespace
}  // namespace tandemere::client
