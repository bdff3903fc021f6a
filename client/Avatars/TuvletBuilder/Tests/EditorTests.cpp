/*
 * Drives the editor as the host does, by sending requests and waiting for their answers, and then
 * checks what is on screen: scenes, overlay, live camera and the parts the avatar wears. The
 * `Editor` fixture wraps each request in a helper that also lets some time pass where the effects
 * outlast the answer. The tests cover plain use, edits without a view, overlapping and failing
 * requests, the editor over a running space, and the console commands. Several of them end by
 * checking that no failure was logged.
 */
#include <gmock/gmock.h>

#include "client/Avatars/PlayerInstances/PlayerInstanceManager.h"
#include "client/Avatars/TuvletBuilder/TuvletBuilder.h"
#include "client/Avatars/TuvletBuilder/TuvletBuilderView.h"
#include "client/Avatars/UserCache/UserCache.h"
#include "tests/client/MenuScreen.h"
#include "tests/support/LogCapture.h"

namespace tandemere::client {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Has to be the scene that the editor's config names, since the tests load, unload and look for it
// by this name.
constexpr char kScene[] = "Tuvlet Builder";

// An edit of a single component. Without a model it asks for the part to be taken off.
FBSetEditedAvatarComponentsRequest Wear(ComponentType type, std::optional<FBID> model) {
  return {{{.Type = type, .ModelId = std::move(model)}}};
}

class Editor : public testing_support::MenuScreen {
 protected:
  /// Both wait for the overlay to clear.
  void Open() {
    EXPECT_EQ(Ask<FBShowAvatarEditorResponse>(FBShowAvatarEditorRequest{}).Result, ResultCode::OK);
    LookAt(kScene);
    Seconds(0.5);
  }
  void Close() {
    EXPECT_EQ(Ask<FBHideAvatarEditorResponse>(FBHideAvatarEditorRequest{}).Result, ResultCode::OK);
    Seconds(0.5);
  }

  ResultCode Edit(const FBSetEditedAvatarComponentsRequest& request) {
    return Ask<FBSetEditedAvatarComponentsResponse>(request).Result;
  }
  ResultCode Select(ComponentType type) {
    const ResultCode result = Ask<FBComponentTypeSelectedResponse>(FBComponentTypeSelectedRequest{type}).Result;
    // Gives the camera 0.6 seconds, so that callers can check the framing right away.
    Seconds(0.6);
    return result;
  }

  // Looked up afresh on each call, so a test can close and reopen the editor between two uses.
  TuvletInstance& Avatar() { return Find<TuvletInstance>(); }
  std::optional<std::string> Worn(std::string_view category) {
    return Avatar().GetUserCustomisations().GetModel(category);
  }
  std::string LiveCamera() { return Find<CameraBrain>().LiveCamera()->Object().Name(); }
  /// In pixels.
  float HeadHeight() {
    // The bone and a point 0.6 above it are projected to the screen, so the result grows as the
    // camera comes closer.
    const Vec3 chin = Avatar().Animator()->Bone(HumanoidBone::Head)->Position();
    return PixelOf(chin + 0.6f * kUp).y - PixelOf(chin).y;
  }

  testing_support::LogCapture log_;
};

TEST_F(Editor, OpensFramesTheHairChangesItAndClosesWithoutATrace) {
  Open();
  EXPECT_THAT(ScenesOnScreen(), ElementsAre(kScene));
  EXPECT_FALSE(IsCovered());
  // Measured before a part is selected: if the head takes 100 pixels here, it must take more than
  // 120 once the hair is framed.
  const float from_afar = HeadHeight();

  EXPECT_EQ(Select(ComponentType::Hair), ResultCode::OK);
  EXPECT_EQ(LiveCamera(), "Head Camera");
  EXPECT_GT(HeadHeight(), from_afar * 1.2f);

  // Checked before the edit as well, so that the hair found afterwards can only have come from it.
  EXPECT_FALSE(Avatar().FindPart("Hair"));
  EXPECT_EQ(Edit(Wear(ComponentType::Hair, "hair_bob")), ResultCode::OK);
  EXPECT_TRUE(Avatar().FindPart("Hair"));
  KeepScreenshot("editor-hair");

  Close();
  EXPECT_FALSE(Scenes().Find(kScene));
  EXPECT_FALSE(IsCovered());
  EXPECT_THAT(log_.Failures(), IsEmpty());
}

TEST_F(Editor, EditsAddUpOutlastAHideAndCanTakeAPartOff) {
  // Sent before there is a view, so it has to wait for one.
  const std::string early = Send(Wear(ComponentType::Hat, "hat_frog"));
  // The view has to register within three seconds of the early edit, or that edit would be
  // answered with `Error`.
  Open();
  EXPECT_EQ(AnswerTo<FBSetEditedAvatarComponentsResponse>(early).Result, ResultCode::OK);
  // Names only the glasses, so the hat found later shows that edits are merged and don't replace
  // the whole look.
  Edit(Wear(ComponentType::Glasses, "glasses_round"));
  Close();
  Open();
  EXPECT_EQ(Worn("Hat"), "hat_frog");
  EXPECT_EQ(Worn("Glasses"), "glasses_round");

  // No model means removal, and only for the type that is named: the glasses stay on.
  Edit(Wear(ComponentType::Hat, std::nullopt));
  EXPECT_FALSE(Avatar().FindPart("Hat"));
  EXPECT_TRUE(Avatar().FindPart("Glasses"));
}

TEST_F(Editor, WithoutAViewAnEditFailsAfterThreeSecondsAndASelectionIsStillOK) {
  const std::string edit = Send(Wear(ComponentType::Hat, "hat_frog"));
  // Just short of the three seconds for which the builder waits, so there must be no answer yet.
  Seconds(2.9);
  EXPECT_THAT(client_.Host.Sent<FBSetEditedAvatarComponentsResponse>(), IsEmpty());
  EXPECT_EQ(AnswerTo<FBSetEditedAvatarComponentsResponse>(edit).Result, ResultCode::Error);
  // Waits in vain for a view like the edit, but is answered with `OK`.
  EXPECT_EQ(Select(ComponentType::Hair), ResultCode::OK);

  Open();
  // The failed edit was dropped, not saved up for the next view. The same goes for the selected
  // hair, or the head camera would be live.
  EXPECT_FALSE(Avatar().FindPart("Hat"));
  EXPECT_EQ(LiveCamera(), "Figure Camera");
}

TEST_F(Editor, EveryTypeHasACameraAndAChangeIsShownOffOnlyFromRest) {
  Open();
  // The answers are ignored because a selection gives `OK` in any case; the log is what is
  // checked.
  for (const auto& [type, slot] : kAppearanceSlots) Select(type);
  EXPECT_THAT(log_.Failures(), IsEmpty());
  Select(ComponentType::Unspecified);
  EXPECT_EQ(LiveCamera(), "Figure Camera");
  // Differs from `Head Camera` only in case, so the lookup must be case-sensitive and leave the
  // live camera as it was.
  Find<TuvletBuilderView>().SetCameraInstant("head camera");
  Frames(1);
  EXPECT_EQ(LiveCamera(), "Figure Camera");
  EXPECT_TRUE(log_.Contains("Could not find camera matching ID: head camera"));

  const Animator& animator = *Avatar().Animator();
  Select(ComponentType::Shoes);
  // Selecting a part only moves the camera; it takes an edit to set off the avatar's reaction.
  EXPECT_TRUE(animator.IsInState("Idle"));
  Edit(Wear(ComponentType::Shoes, "shoes_boots"));
  Seconds(0.5);
  EXPECT_TRUE(animator.IsInState("Legs"));
  // Arrives while the reaction to the boots is still playing. The avatar has to be at rest 1.6
  // seconds later, about 2.1 after the first edit.
  Edit(Wear(ComponentType::Shoes, "shoes_bunnies"));
  Seconds(1.6);
  EXPECT_TRUE(animator.IsInState("Idle"));
}

TEST_F(Editor, RepeatedAndOverlappingRequestsAreAllAnsweredAndLeaveNoOverlay) {
  // Nothing is open yet, so this hide request has nothing to unload and must still be answered.
  Close();
  // Its answer isn't awaited, so the show request sent by `Open` overlaps with it.
  Send(FBShowAvatarEditorRequest{});
  Open();
  Open();
  EXPECT_FALSE(IsCovered());

  const std::string first = Send(FBHideAvatarEditorRequest{});
  Close();
  EXPECT_EQ(AnswerTo<FBHideAvatarEditorResponse>(first).Result, ResultCode::OK);
  Open();
  // This one finds the view open, and reaches it only when it has gone.
  const std::string too_late = Send(FBHideAvatarEditorRequest{});
  // Two frames let the request get past its `IsShowing` check before the scene is taken away.
  Frames(2);
  Scenes().Unload(kScene);
  EXPECT_EQ(AnswerTo<FBHideAvatarEditorResponse>(too_late).Result, ResultCode::OK);
  Seconds(0.5);
  EXPECT_FALSE(IsCovered());

  // A load that is refused, because the scene has come meanwhile.
  Scenes().Load(kScene);
  TuvletBuilder& builder = client_.Resolve<TuvletBuilder>();
  // Calls `ShowAsync` directly, since the request handler skips it when a view is already there.
  builder.Run(builder.ShowAsync());
  Seconds(0.2);
  EXPECT_TRUE(IsCovered());
  Seconds(1);
  EXPECT_FALSE(IsCovered());
  EXPECT_THAT(log_.Failures(), IsEmpty());
}

TEST_F(Editor, AFailedLoadIsAnsweredAndCanBeTriedAgain) {
  // The load fails for want of the scene. The host must still get an answer, and the overlay must
  // lift.
  EXPECT_EQ(AskWithoutScene<FBShowAvatarEditorResponse>(kScene, FBShowAvatarEditorRequest{}).Result, ResultCode::Error);
  EXPECT_FALSE(IsCovered());
  Open();
  EXPECT_THAT(ScenesOnScreen(), ElementsAre(kScene));
}

TEST_F(Editor, ItsRimLightLeavesWithIt) {
  const auto shared = client_.Engine->Content().Load<Material>("materials/Avatar.json");
  // Read before the editor opens, as the value that closing has to bring back.
  const Vec4 in_spaces = shared->GetVector("_RimColor");
  Open();
  EXPECT_NE(shared->GetVector("_RimColor"), in_spaces);
  Close();
  EXPECT_EQ(shared->GetVector("_RimColor"), in_spaces);
}

TEST_F(Editor, OverASpaceADragTurnsTheAvatarInsteadOfWalkingAndTheSpaceGoesOn) {
  Join("Clubs_Large");
  const PlayerInstanceManager& players = client_.Resolve<PlayerInstanceManager>();
  const Vec3 standing = players.LocalPlayer()->Object().Position();
  Open();
  // Joins while the editor covers the space, to show that the space still takes in players.
  client_.AddPeer("bo");
  client_.Introduce("bo");

  // The point lies 0.4 in front of the avatar's axis, so it moves sideways on screen when the
  // avatar turns; a point on the axis would stay put.
  const auto nose = [&] { return PixelOf(Avatar().Object().ToWorld({0, 1, 0.4f})).x; };
  const float centered = nose();
  Drag({200, 500}, {320, 500});
  EXPECT_GT(nose(), centered + 50);
  EXPECT_LT(glm::distance(players.LocalPlayer()->Object().Position(), standing), 0.01f);
  KeepScreenshot("editor-over-plaza");

  Close();
  EXPECT_THAT(ScenesOnScreen(), ElementsAre("Clubs_Large"));
  ASSERT_TRUE(players.Find("bo"));
  EXPECT_EQ(&players.Find("bo")->Object().GetScene(), &client_.MapScene());
  // The same drag as before, which walks the player again now that the editor is gone.
  Drag({200, 500}, {320, 500});
  EXPECT_GT(glm::distance(players.LocalPlayer()->Object().Position(), standing), 0.2f);
}

TEST_F(Editor, NoMapShowsThroughItWhicheverCameFirst) {
  Open();
  // Each map is joined while the editor is open, and the editor is then closed and reopened over
  // it, which covers both orders.
  for (const char* map :
       {"Clubs_Large", "Forest_Large", "Fishing_Large", "Hexagon_Small", "TD2Template", "ZombieTag", "Home_Room"}) {
    client_.Join(map);
    Seconds(0.5);
    EXPECT_THAT(ScenesOnScreen(), ElementsAre(kScene));
    Close();
    EXPECT_THAT(ScenesOnScreen(), ElementsAre(map));
    Open();
    EXPECT_THAT(ScenesOnScreen(), ElementsAre(kScene));
  }
}

TEST_F(Editor, TheConsoleStepsThroughModelsAndSavesOnHiding) {
  client_.Join("Forest_Large");
  // Sent with the editor closed, and answered all the same.
  client_.Console("tb.hide");
  EXPECT_EQ(client_.Host.Sent<FBHideAvatarEditorResponse>().size(), 1u);

  Open();
  client_.Console("tb.set-all 0");
  EXPECT_EQ(Worn("Hat"), "hat_cap");
  // Index -2 steps to another model instead of naming one. With three noses, 0 to 2, three steps
  // visit them all.
  for (const char* next : {"nose_round", "nose_pointed", "nose_button"}) {
    client_.Console("tb.set-model Nose -2");
    EXPECT_EQ(Worn("Nose"), next);
  }
  client_.Console("tb.set-model Nose 3");
  EXPECT_TRUE(log_.Contains("Model index out of range: 3 should be 0–2"));
  // Index -1 takes the part off.
  client_.Console("tb.set-model Hat -1");
  EXPECT_FALSE(Avatar().FindPart("Hat"));
  client_.Console("tb.set-color Shirt #ff0000");
  client_.Console("tb.set-float Height 0.25");

  client_.Console("tb.hide");
  // Reads the cache anew on each call, so the last check sees what the marketing command changed.
  const auto saved = [&] { return Require(client_.Resolve<UserCache>().TryGetUserAvatar("me"), "look"); };
  // Still the nose of the last step, because index 3 was refused.
  EXPECT_EQ(saved().GetModel("Nose"), "nose_button");
  EXPECT_EQ(saved().GetColor("Shirt"), Color(1, 0, 0, 1));
  EXPECT_EQ(saved().GetFloat("Height"), 0.25f);
  client_.Console("avatar.set-marketing 1");
  EXPECT_EQ(saved().GetModel("Hat"), "hat_straw");
}

}  // namespace
}  // namespace tandemere::client
