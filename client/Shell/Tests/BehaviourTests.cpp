/*
 * Tests small behaviours inside a running client. A test loads its objects from JSON text, finds
 * them by name or type, drives them with frames, taps, animator triggers or a local web server,
 * and reads the result back from the components. Time passes only as the tests run frames, so the
 * number of frames before a check is part of what is tested.
 */
#include "client/Shell/Utility/Behaviours.h"
#include "client/Shell/Utility/TextUtils.h"
#include "client/Shell/Utility/WebImageDownloader.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/input/InputState.h"
#include "platform/engine/render/Image.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/ui/Controls.h"
#include "tests/client/TouchScreen.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/LogCapture.h"

namespace tandemere::client {
namespace {

using testing::HasSubstr;

class Behaviours : public testing_support::TouchScreen {
 protected:
  void Load(std::string_view objects) {
    // Kept so that a test can unload the scene itself and look at what remains.
    scene_ = &client_.Engine.Load(objects);
    Frames(1);
  }
  bool IsTurned(std::string_view name, Quat rotation) const { return Angle(Object(name).Rotation(), rotation) < 0.2f; }
};

TEST_F(Behaviours, KeepTheirObjectsTurnedAsTheyShould) {
  Load(R"([{"rotation": [10, 20, 0], "components": {"Camera": {"main": true}}},
    {"name": "Spinner", "components": {"RotateTransform": {"rotationSpeed": [0, 90, 0]}}, "children": [
      {"name": "Billboard", "components": {"Billboard": {}}},
      {"name": "Ignoring", "rotation": [0, 5, 0], "components": {"IgnoreParentRotation": {}}},
      {"name": "Locked", "components": {"LockRotation": {"euler": [1, 2, 3]}}},
      {"name": "Upright", "rotation": [40, 0, 30], "components": {"StandUp": {}}},
      {"name": "Asleep", "components": {"DisableOnAwake": {}}}]}])");
  // Load has already run one frame, so this makes sixty, which the test counts as one second: at
  // 90 degrees a second the spinner stands at 90.
  Frames(59);
  EXPECT_TRUE(IsTurned("Spinner", Euler(0, 90, 0)));
  EXPECT_TRUE(IsTurned("Billboard", Euler(10, 20, 0)));
  // The parent has turned by 90 here, yet this child keeps its own 5. Upright, in contrast, loses
  // its tilts of 40 and 30 and follows the parent's turn.
  EXPECT_TRUE(IsTurned("Ignoring", Euler(0, 5, 0)));
  EXPECT_TRUE(IsTurned("Locked", Euler(1, 2, 3)));
  EXPECT_TRUE(IsTurned("Upright", Euler(0, 90, 0)));
  EXPECT_FALSE(Object("Asleep").IsSwitchedOn());
}

TEST_F(Behaviours, AMaterialGetsItsColourBack) {
  // Held by the test so that the colour can still be read once the scene is gone.
  const auto material = client_.Engine->Content().Load<Material>("materials/Glow.json");
  Load(
      R"({"components": {"SetMaterialColour": {"material": "materials/Glow.json", "parameter": "_Color", "colour": "#f00"}}})");
  EXPECT_EQ(material->GetColor("_Color"), (Color{1, 0, 0}));
  // The material is shared content that outlives the scene, so the component has to put back the
  // colour that it replaced.
  client_.Engine->GetScenes().UnloadNow(*scene_);
  EXPECT_EQ(material->GetColor("_Color"), kWhite);
}

TEST_F(Behaviours, AColliderRespondsOnceToAFingerThatLandsOnIt) {
  Load(R"([{"name": "Eye", "components": {"Camera": {}}},
    {"position": [0, 0, 9], "components": {"BoxCollider": {}, "MouseDownResponder": {"raycastCamera": "Eye"}}}])");
  int clicks = 0;
  const Subscription clicked = Find<MouseDownResponder>().OnClick.Subscribe([&] { ++clicks; });
  // The first tap meets the box straight ahead of the camera and the second passes it by, which
  // makes one click.
  Tap({270, 480});
  Tap({270, 100});
  EXPECT_EQ(clicks, 1);
}

TEST_F(Behaviours, ABubblerPassesAClickToTheObjectBehindAndNeverInCircles) {
  Load(R"({"components": {"Canvas": {}}, "children": [
    {"components": {"UiRect": {"size": 200}, "UiImage": {}, "UiButton": {}}},
    {"components": {"UiRect": {"size": 200, "anchor": "Bottom"}, "UiImage": {}, "EventBubbler": {}}},
    {"components": {"UiImage": {}, "EventBubbler": {}}}]})");
  int clicks = 0;
  const Subscription clicked = Find<UiButton>().Clicked.Subscribe([&] { ++clicks; });
  // One of the three taps has to reach the button. The other two must end without a click, and
  // without bubblers handing them round for ever.
  for (const Vec2 pixel : {Vec2(270, 480), Vec2(270, 20), Vec2(400, 700)}) Tap(pixel);
  EXPECT_EQ(clicks, 1);
}

TEST_F(Behaviours, StateBehavioursDriveTheirAnimator) {
  Load(R"({"components": {"Animator": {"controller": {
    "parameters": {"Pick": "Int", "Go": "Trigger", "Stale": "Trigger"},
    "states": {"Wait": {"transitions": [{"to": "Act", "when": "Go"}]}, "Act": {"behaviours": [
      {"type": "SetRandomInt", "paramName": "Pick", "minValue": 3, "maxValue": 4},
      {"type": "ResetTrigger", "paramName": "Stale"}, {"type": "ControlLayerWeight"}]}},
    "layers": [{"weight": 0, "states": {"Idle": {}}}]}}}})");
  auto& animator = Find<Animator>();
  // No transition uses this trigger, so if it reads false later, the behaviour in "Act" has reset
  // it.
  animator.SetTrigger("Stale");
  animator.SetTrigger("Go");
  Seconds(0.3);
  // The upper bound is exclusive, so a range from 3 to 4 leaves 3 as the one possible result.
  EXPECT_EQ(animator.GetInt("Pick"), 3);
  EXPECT_FALSE(animator.GetBool("Stale"));
  // The base states are layer 0, so the listed layer is 1. Its weight began at 0 and is caught on
  // its way up.
  EXPECT_NEAR(animator.LayerWeight(1), 0.58f, 0.05f);
}

TEST_F(Behaviours, TheKeyboardLiftsAContainerByTheShareThatItWouldCover) {
  Load(R"({"components": {"Canvas": {}}, "children": [
    {"name": "Form", "components": {"UiRect": {"anchors": [0, 0.1, 1, 1.1]}, "KeyboardAvoidingContainer": {}}}]})");
  // The form's lower edge sits at 0.1 of the height, so a keyboard of 0.4 covers 0.3 of it, which
  // is 576 of the canvas's 1920 units. A keyboard of 0.05 ends below that edge and must give 0,
  // not a negative lift.
  for (const auto& [keyboard, lift] : {std::pair{0.4f, 0.3f}, {0.05f, 0.f}, {0.f, 0.f}}) {
    client_.Resolve<Screen>().KeyboardHeight = keyboard * 960;
    Frames(3);
    EXPECT_NEAR(Object("Form").Require<UiRect>().AnchoredPosition().y, lift * 1920, 0.1f) << keyboard;
  }
}

TEST_F(Behaviours, RightToLeftTextKeepsItsEmojiWholeAndFollowsItsOptions) {
  Load(R"({"components": {"RTLEmojiText": {}}})");
  auto& label = Find<RTLEmojiText>();
  label.SetText("Bo 12");
  EXPECT_EQ(label.Text(), "Bo 12");
  EXPECT_FALSE(label.IsRightToLeft());

  const std::string name = "سلام 👩‍👧 12";
  label.SetText(name);
  EXPECT_TRUE(label.IsRightToLeft());
  // The digits change to their eastern forms, while the emoji, which is several joined code
  // points, stays in one piece.
  EXPECT_EQ(label.Text(), "سلام 👩‍👧 ۱۲");
  EXPECT_EQ(label.OriginalText(), name);
  label.SetPreserveNumbers(true);
  // The new option may take a frame to reach the shown text.
  Frames(1);
  EXPECT_EQ(label.Text(), name);
}

TEST_F(Behaviours, AWebImageShowsTheLatestDownloadAndKeepsItThroughFailures) {
  using Answer = testing_support::LocalHttpServer::Answer;
  const testing_support::LogCapture log;
  testing_support::LocalHttpServer server;
  server.Serve("/first", Image(1, 1, Color32{}).EncodePng());
  server.Serve("/second", Image(2, 2, Color32{}).EncodeJpeg());
  server.Serve("/text", Answer{.Body = "no picture"});
  // Answers arrive in real time, so a fixed number of frames wouldn't do.
  const auto run_until = [this](const std::function<bool()>& condition) {
    return testing_support::PumpUntil(condition, [this] { Frames(1); });
  };
  Load(R"({"components": {"UiImage": {}, "WebImageDownloader": {}}})");
  auto& downloader = Find<WebImageDownloader>();
  const auto& image = Find<UiImage>();
  EXPECT_FALSE(image.IsEnabled());

  downloader.SetImage(server.Url("/first"));
  // Asked for before a frame has run, so the first answer must not win. The pictures are 1 and 2
  // pixels wide, which tells them apart below.
  downloader.SetImage(server.Url("/second"));
  ASSERT_TRUE(run_until([&] { return image.IsEnabled(); }));
  for (const std::string& url : {server.Url("/absent"), server.Url("/text")}) {
    // Counted before the request, so that an earlier failure can't end the wait.
    const size_t failures = log.Failures().size();
    downloader.SetImage(url);
    ASSERT_TRUE(run_until([&] { return log.Failures().size() > failures; }));
    EXPECT_THAT(log.Failures().back(), HasSubstr("Error loading image " + url + " error: "));
  }
  EXPECT_EQ(image.GetTexture()->Width(), 2);
  downloader.ClearImage();
  EXPECT_FALSE(image.IsEnabled() || image.GetTexture());
}

}  // namespace
}  // namespace tandemere::client
