/*
 * Drives both onboardings through the host's messages and simulated touches, and checks the
 * scenes, avatars and selections that result. A shared fixture supplies the avatar pair and reads
 * back which tops the host was told of, and a derived fixture for each onboarding wraps its own
 * message types. The second one also measures sprites, text and light, because its steps are
 * animated and the tests either wait for them or interrupt them.
 */
#include <gmock/gmock.h>

#include "client/Avatars/Actions/LocalUserActionController.h"
#include "client/Avatars/TuvletBuilder/FlatBuffers/AvatarEditorMessages.h"
#include "client/Space/Onboarding/V2/OnboardingSystem.h"
#include "platform/engine/particles/ParticleSystem.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/ui/Label.h"
#include "tests/client/MenuScreen.h"
#include "tests/support/LogCapture.h"

namespace tandemere::client::onboarding {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using v2::Step;

// Where the avatars' chests and the sky are on the screen.
constexpr Vec2 kLeft{155, 460};
constexpr Vec2 kRight{385, 460};
constexpr Vec2 kSky{270, 900};
// The tops that the two avatars wear.
constexpr char kLeftTop[] = "top_hoodie";
constexpr char kRightTop[] = "top_jacket";

class Onboarding : public testing_support::MenuScreen {
 protected:
  // Picks are told apart by their tops alone, so these two presets have to wear `kLeftTop` and
  // `kRightTop`.
  AvatarPair Pair() { return {Preset(0), Preset(2)}; }
  TuvletInstance& AvatarOn(std::string_view place) { return *Object(place).GetInChildren<TuvletInstance>(); }
  bool CanMove() { return client_.Resolve<LocalUserActionController>().CanMove(); }

  /// The top of each avatar that the host has been told of.
  template <class Selected>
  std::vector<std::string> Picks() {
    std::vector<std::string> tops;
    for (const auto& message : client_.Host.Sent<Selected>()) {
      EXPECT_EQ(message.Id.size(), 36u);
      tops.push_back(message.Payload.AvatarSelected.ClothingTop.ModelId->ToString());
    }
    return tops;
  }

  testing_support::LogCapture log_;
};

class FirstOnboarding : public Onboarding {
 protected:
  void Show() {
    EXPECT_EQ(Ask<v1::FBShowOnboardingResponse>(v1::FBShowOnboardingRequest{}).Result, ResultCode::OK);
    LookAt("Onboarding");
  }
  void Hide() { EXPECT_EQ(Ask<v1::FBHideOnboardingResponse>(v1::FBHideOnboardingRequest{}).Result, ResultCode::OK); }
  void Shuffle() { Ask<v1::FBShuffleAvatarsResponse>(v1::FBShuffleAvatarsRequest{Pair()}); }
  std::vector<std::string> Picks() { return Onboarding::Picks<v1::FBAvatarSelectedRequest>(); }
};

TEST_F(FirstOnboarding, RunsFromShowToHideAndReportsEachTappedAvatar) {
  Show();
  EXPECT_TRUE(Object("Curtain").IsActive());
  Ask<v1::FBShowAvatarShuffleResponse>(v1::FBShowAvatarShuffleRequest{});
  EXPECT_FALSE(Object("Curtain").IsActive());
  Tap(kLeft);
  EXPECT_THAT(Picks(), IsEmpty()) << "Nothing has been offered yet.";

  Shuffle();
  KeepScreenshot("onboarding-1");
  Tap(kRight);
  Tap(kLeft);
  // Neither a finger that lands beside them nor a second finger counts.
  Press(0, kSky);
  Frames(2);
  // Finger 0 is still down and stays first in the list of touches, so the view doesn't look at
  // this new one.
  Press(1, kLeft);
  Frames(2);
  EXPECT_THAT(Picks(), ElementsAre(kRightTop, kLeftTop));

  Ask<v1::FBHideAvatarShuffleResponse>(v1::FBHideAvatarShuffleRequest{});
  EXPECT_TRUE(Object("Curtain").IsActive());
  Hide();
  EXPECT_THAT(ScenesOnScreen(), IsEmpty());
  EXPECT_THAT(log_.Failures(), IsEmpty());
}

TEST_F(FirstOnboarding, AShuffleWaitsForTheSceneAndEachShowStartsAfresh) {
  // Hiding a scene that isn't shown is answered with `OK`, which the helper checks.
  Hide();
  const std::string shuffle = Send(v1::FBShuffleAvatarsRequest{Pair()});
  // Sent without waiting for its answer, which can't come until there is a view. The long pause
  // shows that the request is neither dropped nor timed out.
  Seconds(5);
  Show();
  AnswerTo<v1::FBShuffleAvatarsResponse>(shuffle);
  Show();
  // Hair tells a dressed avatar from the bare base one. The second `Show` found the scene already
  // there, so it must not have replaced the avatars.
  EXPECT_TRUE(AvatarOn("Left Place").FindPart("Hair"));

  Hide();
  Show();
  // The scene was unloaded in between, so its avatars are bare again until the next shuffle.
  EXPECT_FALSE(AvatarOn("Left Place").FindPart("Hair"));
  Hide();
  // One command stands in for three host requests: it shows the scene, lifts the curtain and
  // shuffles, which the expectations below check in turn.
  client_.Console("onboarding.show-shuffler");
  Seconds(0.2);
  LookAt("Onboarding");
  EXPECT_FALSE(Object("Curtain").IsActive());
  EXPECT_TRUE(AvatarOn("Right Place").FindPart("Hair"));
}

TEST_F(FirstOnboarding, AFailedLoadIsAnsweredAndCanBeTriedAgain) {
  const auto answer = AskWithoutScene<v1::FBShowOnboardingResponse>("Onboarding", v1::FBShowOnboardingRequest{});
  // The load throws, and `Serve` turns that into `Error`. The flow must not count the scene as
  // shown, or the next `Show` would do nothing.
  EXPECT_EQ(answer.Result, ResultCode::Error);
  Show();
  EXPECT_THAT(ScenesOnScreen(), ElementsAre("Onboarding"));
}

TEST_F(FirstOnboarding, CoversASpaceAndHoldsThePlayerStillUntilItHides) {
  Join("Clubs_Large");
  // Not waited for, so the second request can arrive while the first is still loading. Both
  // together must lead to a single scene.
  Send(v1::FBShowOnboardingRequest{});
  Show();
  Seconds(0.5);
  EXPECT_THAT(ScenesOnScreen(), ElementsAre("Onboarding"));
  EXPECT_FALSE(CanMove());

  Hide();
  Seconds(0.5);
  EXPECT_THAT(ScenesOnScreen(), ElementsAre("Clubs_Large"));
  EXPECT_TRUE(CanMove());
}

TEST_F(FirstOnboarding, StaysInFrontOfASpaceThatIsJoinedMeanwhileButNotOfTheEditor) {
  Show();
  Shuffle();
  client_.Join("Forest_Large");
  // The joined space would become the active scene, but `StayInFrontOfMaps` takes the screen back.
  EXPECT_THAT(ScenesOnScreen(), ElementsAre("Onboarding"));

  Ask<FBShowAvatarEditorResponse>(FBShowAvatarEditorRequest{});
  EXPECT_THAT(ScenesOnScreen(), ElementsAre("Tuvlet Builder"));
  // Lands where the left avatar stands in the covered scene. It must not be reported, so that the
  // only pick at the end is the right one.
  Tap(kLeft);
  Ask<FBHideAvatarEditorResponse>(FBHideAvatarEditorRequest{});
  Seconds(0.5);
  EXPECT_THAT(ScenesOnScreen(), ElementsAre("Onboarding"));
  Tap(kRight);
  EXPECT_THAT(Picks(), ElementsAre(kRightTop));
}

// `Show` also offers the pair here, so the avatars are dressed and taps count as soon as it
// returns.
class SecondOnboarding : public Onboarding {
 protected:
  /// Both wait for the overlay to clear.
  void Show() {
    EXPECT_EQ(Ask<v2::FBShowOnboardingResponse>(v2::FBShowOnboardingRequest{}).Result, ResultCode::OK);
    LookAt("OnboardingV2");
    Ask<v2::FBShuffleAvatarsResponse>(v2::FBShuffleAvatarsRequest{Pair()});
    Seconds(0.5);
  }
  void Hide() {
    EXPECT_EQ(Ask<v2::FBHideOnboardingResponse>(v2::FBHideOnboardingRequest{}).Result, ResultCode::OK);
    Seconds(0.5);
  }
  v2::SetOnboardingStepResult GoTo(Step step) {
    return Ask<v2::FBSetOnboardingStepResponse>(v2::FBSetOnboardingStepRequest{step}).Result;
  }
  std::vector<std::string> Picks() { return Onboarding::Picks<v2::FBAvatarSelectedRequest>(); }

  /// In pixels from the left.
  float ColumnOf(std::string_view place) { return PixelOf(Object(place).Position()).x; }
  // The z part of a unit vector is the cosine of its angle to the z axis, so 0.999 allows a turn
  // of about 2.6 degrees.
  bool FacesFront(std::string_view place) { return Object(place).Forward().z > 0.999f; }
  float Opacity(std::string_view text) { return Object(text).Require<UiText>().GetColor().A; }
  float Spotlight() { return Object("Pool of Light").Require<SpriteRenderer>().GetMaterial()->GetColor("_Color").A; }
  SpriteRenderer& Sprite(std::string_view name) { return *Object(name).GetInChildren<SpriteRenderer>(); }

  void ExpectShuffler() {
    EXPECT_NEAR(ColumnOf("Left Place"), kLeft.x, 15);
    EXPECT_NEAR(ColumnOf("Right Place"), kRight.x, 15);
    for (const char* name : {"Left Arrow", "Right Arrow", "Star 1"}) EXPECT_EQ(Sprite(name).Color.A, 1) << name;
    // Unequal scales would mean that an arrow was left in the middle of its pop.
    EXPECT_EQ(Sprite("Left Arrow").Object().LocalScale(), Sprite("Right Arrow").Object().LocalScale());
    EXPECT_EQ(Opacity("Prompt"), 1);
    EXPECT_EQ(Spotlight(), 0);
  }

  /// With the right avatar chosen.
  void ExpectEditor() {
    EXPECT_NEAR(ColumnOf("Right Place"), 270, 1);
    // The left edge of the screen is at 0, so the discarded place is more than 200 pixels outside.
    EXPECT_LT(ColumnOf("Left Place"), -200);
    for (const char* name : {"Left Arrow", "Right Arrow", "Star 1"}) EXPECT_EQ(Sprite(name).Color.A, 0) << name;
    // Opacities aren't negative, so a sum of 0 means that both texts are invisible.
    EXPECT_EQ(Opacity("Prompt") + Opacity("Caption"), 0);
    EXPECT_GT(Spotlight(), 0);
    EXPECT_FALSE(Object("Confetti").IsActive());
  }
};

TEST_F(SecondOnboarding, RunsFromATapThroughTheEditorToTheConfetti) {
  Show();
  ExpectShuffler();
  KeepScreenshot("onboarding-2-shuffler");
  Drag(kSky, kSky + Vec2(150, 0));
  Tap(kLeft);
  Tap(kRight);
  EXPECT_THAT(Picks(), ElementsAre(kLeftTop, kRightTop));
  // The rotators are off during the shuffler step, so neither the drag nor the taps have turned
  // the avatar. The right one was tapped last and is the one that goes on to the editor.
  EXPECT_TRUE(FacesFront("Right Place"));

  EXPECT_EQ(GoTo(Step::Editor), v2::SetOnboardingStepResult::OK);
  // Gives the transition time to finish, as dragging turns the avatar only after its last
  // callback.
  Seconds(2);
  ExpectEditor();
  Ask<FBShowAvatarEditorResponse>(FBShowAvatarEditorRequest{});
  Ask<FBComponentTypeSelectedResponse>(FBComponentTypeSelectedRequest{ComponentType::Hat});
  const FBSetEditedAvatarComponentsRequest crown{{{.Type = ComponentType::Hat, .ModelId = "hat_crown"}}};
  Ask<FBSetEditedAvatarComponentsResponse>(crown);
  // While the onboarding is up, the editor's messages work on the avatar in this scene and don't
  // bring up the editor's own. The hat changes and the rest of the look stays.
  EXPECT_THAT(ScenesOnScreen(), ElementsAre("OnboardingV2"));
  EXPECT_EQ(AvatarOn("Right Place").GetUserCustomisations().GetModel("Hat"), "hat_crown");
  EXPECT_EQ(AvatarOn("Right Place").GetUserCustomisations().GetModel("ClothingTop"), kRightTop);
  Drag({270, 500}, {330, 500});
  EXPECT_FALSE(FacesFront("Right Place"));
  // Still the two picks from the shuffler: touches in the editor step turn the avatar and select
  // nothing.
  EXPECT_EQ(Picks().size(), 2u);
  KeepScreenshot("onboarding-2-editor");

  GoTo(Step::Complete);
  Seconds(1.6);
  // Undoes the turn that the drag above gave it.
  EXPECT_TRUE(FacesFront("Right Place"));
  EXPECT_GT(Object("Confetti").Require<ParticleSystem>().Particles().size(), 50u);
  EXPECT_EQ(Opacity("Caption"), 1);
  EXPECT_LT(glm::distance(Find<Camera>().Object().Position(), Object("Final Shot").Position()), 0.01f);
  KeepScreenshot("onboarding-2-complete");

  Hide();
  EXPECT_THAT(ScenesOnScreen(), IsEmpty());
  EXPECT_FALSE(IsCovered());
  EXPECT_THAT(log_.Failures(), IsEmpty());
}

TEST_F(SecondOnboarding, StepsCanBeSkippedInterruptedAndTakenBack) {
  Show();
  Tap(kRight);
  GoTo(Step::Complete);
  // There was no wait since the tap. Skipping to Complete passes through Editor, whose animation
  // is brought to its end at once, so the avatar is already in the centre.
  EXPECT_NEAR(ColumnOf("Right Place"), 270, 1);
  // Leaves the last transition unfinished, so that going back has to cope with a running sequence.
  Seconds(0.8);
  GoTo(Step::Editor);
  // No wait is needed, because going back to Editor completes its transition immediately.
  ExpectEditor();
  GoTo(Step::Shuffler);
  Frames(1);
  ExpectShuffler();

  // Back again while the chosen arrow is small.
  Tap(kLeft);
  GoTo(Step::Editor);
  Seconds(0.15);
  GoTo(Step::Shuffler);
  // Time enough for a tween that survived the reset to move something and fail the check.
  Seconds(2);
  ExpectShuffler();

  // With no tap, one is chosen and the host isn't told.
  GoTo(Step::Editor);
  Seconds(2);
  // Comparing two truth values with "not equal" demands exactly one: one place is in the centre
  // and the other isn't.
  EXPECT_NE(std::abs(ColumnOf("Left Place") - 270) < 1, std::abs(ColumnOf("Right Place") - 270) < 1);
  EXPECT_THAT(Picks(), ElementsAre(kRightTop, kLeftTop));
}

TEST_F(SecondOnboarding, AnUnknownStepIsRefusedAndTheCurrentOneChangesNothing) {
  Show();
  // One below the first step, one above the last, and one far above.
  for (const int step : {-1, 3, 127})
    EXPECT_EQ(GoTo(static_cast<Step>(step)), v2::SetOnboardingStepResult::UnableToReachStep);
  // Neither loop in `SetStep` runs for the step that it is already on.
  EXPECT_EQ(GoTo(Step::Shuffler), v2::SetOnboardingStepResult::OK);
  Seconds(1);
  ExpectShuffler();
}

TEST_F(SecondOnboarding, AFailedLoadIsAnsweredAndLeavesTheSpaceAsItWas) {
  Join("Forest_Large");
  const auto answer = AskWithoutScene<v2::FBShowOnboardingResponse>("OnboardingV2", v2::FBShowOnboardingRequest{});
  EXPECT_EQ(answer.Result, ResultCode::Error);
  // The overlay has to clear even though the work beneath it threw.
  EXPECT_FALSE(IsCovered());
  EXPECT_THAT(ScenesOnScreen(), ElementsAre("Forest_Large"));
  EXPECT_TRUE(CanMove());
}

TEST_F(SecondOnboarding, OverASpaceRefusedRequestsLeaveNoOverlayAndASecondVisitStillHasItsSpotlight) {
  Join("Clubs_Large");
  // Nothing is shown yet, so only the overlay comes and goes.
  Hide();
  EXPECT_FALSE(IsCovered());
  Show();
  Show();
  // The editor's own scene isn't loaded, so its unload is refused.
  EXPECT_EQ(Ask<FBHideAvatarEditorResponse>(FBHideAvatarEditorRequest{}).Result, ResultCode::OK);
  Seconds(0.5);
  EXPECT_FALSE(IsCovered());
  EXPECT_THAT(ScenesOnScreen(), ElementsAre("OnboardingV2"));
  EXPECT_FALSE(CanMove());

  // Holding the material keeps it alive while the scene is unloaded, so the second visit gets the
  // same one. If the first view had left it clear, the second would record that as the authored
  // colour and `Spotlight` would stay at 0.
  const std::shared_ptr<Material> kept_loaded = Sprite("Pool of Light").GetMaterial();
  Hide();
  EXPECT_THAT(ScenesOnScreen(), ElementsAre("Clubs_Large"));
  EXPECT_TRUE(CanMove());

  Show();
  Tap(kRight);
  GoTo(Step::Editor);
  Seconds(2);
  ExpectEditor();
}

TEST_F(SecondOnboarding, GoesOnAfterAnEditorThatOpenedAtTheSameTimeHasClosed) {
  // Not waited for, so the editor opens and closes while this scene is still on its way.
  Send(v2::FBShowOnboardingRequest{});
  Ask<FBShowAvatarEditorResponse>(FBShowAvatarEditorRequest{});
  Ask<FBHideAvatarEditorResponse>(FBHideAvatarEditorRequest{});
  Show();
  EXPECT_THAT(ScenesOnScreen(), ElementsAre("OnboardingV2"));
  Tap(kRight);
  GoTo(Step::Editor);
  Seconds(2);
  ExpectEditor();
  EXPECT_THAT(log_.Failures(), IsEmpty());
}

TEST_F(SecondOnboarding, HandsTheLookBackToAnEditorThatItCovered) {
  Ask<FBShowAvatarEditorResponse>(FBShowAvatarEditorRequest{});
  Show();
  Tap(kRight);
  GoTo(Step::Editor);
  // Comes right after the step change, while the transition is still running.
  Hide();
  ASSERT_THAT(ScenesOnScreen(), ElementsAre("Tuvlet Builder"));
  LookAt("Tuvlet Builder");
  // The editor was open before the onboarding, and now shows the avatar that was chosen there.
  EXPECT_EQ(Find<TuvletInstance>().GetUserCustomisations().GetModel("ClothingTop"), kRightTop);

  Ask<FBHideAvatarEditorResponse>(FBHideAvatarEditorRequest{});
  Seconds(0.5);
  EXPECT_THAT(ScenesOnScreen(), IsEmpty());
  EXPECT_FALSE(IsCovered());
  EXPECT_THAT(log_.Failures(), IsEmpty());
}

}  // namespace
}  // namespace tandemere::client::onboarding
