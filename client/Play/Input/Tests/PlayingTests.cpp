/*
 * Plays joined maps from the touch screen inwards: tests inject fingers, let frames or seconds
 * pass, and then check the verified simulation frame, the avatar's position, the UI's alpha and
 * the analytics events sent to the host. The fixture reads these results for the local user. A
 * touch has to be followed by some frames before its effect is checked, and a finger stays down
 * until it is lifted or everything is released, so several checks can share one unbroken press.
 */
#include <gmock/gmock.h>

#include "client/Avatars/Actions/FlatBuffers/ActionsMessages.h"
#include "client/Avatars/Actions/LocalUserActionController.h"
#include "client/Avatars/PlayerInstances/PlayerInstanceManager.h"
#include "client/KestryBridge/FlatBuffers/Analytics/FBRequestAnalyticEvent.h"
#include "client/Play/Input/GestureToActionQuickSelector.h"
#include "platform/engine/camera/VirtualCameras.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/ui/Canvas.h"
#include "simulation/model/Frame.h"
#include "tests/client/TouchScreen.h"
#include "tests/sessions/TestDevice.h"

namespace tandemere::client {
namespace {

using testing::ElementsAre;

constexpr Vec2 kThumb{150, 200};
constexpr Vec2 kJumpButton{440, 130};

/// The controls in a running game.
class Playing : public testing_support::TouchScreen {
 protected:
  // The camera's follow target serves as the local user's avatar, so a map has to be joined before
  // this is called.
  const SceneObject& Avatar() const { return *Object("Default Camera").Require<VirtualCamera>().Follow; }
  // Aims kUp above the avatar's own position. The pixel holds for the current frame, as avatar and
  // camera can both move.
  Vec2 PixelOf(const SceneObject& avatar) const { return Vec2(Camera::Main()->WorldToScreen(avatar.Position() + kUp)); }
  bool IsWheelOpen() const { return Find<GestureToActionQuickSelector>().IsShowingActions(); }
  // Tests compare the pointer, not the contents, so equality means that the very same state object
  // is current again.
  const sim::ActionState* Action() { return client_.Resolve<LocalUserActionController>().CurrentActionState(); }

  /// What the host has been told about the wheel, as "event value value".
  std::vector<std::string> WheelReports() const {
    std::vector<std::string> reports;
    for (const auto& [event, id] : client_.Host.Sent<FBRequestAnalyticEvent>()) {
      if (!event.Name.starts_with("avatarShortcutdial")) continue;
      // The reference holds while values are appended, because reports doesn't grow until the next
      // event. Two properties give "avatarShortcutdialClosed DanceDisco dance", none gives the
      // bare name, and a property that isn't a string makes std::get throw.
      std::string& report = reports.emplace_back(event.Name);
      for (const AnalyticProperty& property : event.Properties) report += " " + std::get<std::string>(property.Value);
    }
    return reports;
  }
};

TEST_F(Playing, TheStickWalksAndAHeldJumpIsOnePressAtThirtyFramesASecond) {
  for (const char* map : {"TD2Template", "Clubs_Large"}) {
    Join(map);
    const Vec3 start = Avatar().Position();
    Press(0, kThumb);
    Move(0, kThumb + Vec2(0, -50));
    Frames(2);
    Press(1, kJumpButton);
    int presses = 0;
    bool was_down = false;
    float highest = 0;
    // 45 frames of 1/30 second make 1.5 seconds, with the jump finger down throughout. Changes
    // from up to down are counted, not frames spent down: down, down, up, down would count as 2.
    for (int frame = 0; frame < 45; ++frame) {
      client_.Engine.RunFrames(1, 1. / 30);
      const bool down = client_.Verified().GetPlayerInput(0).Button0.IsDown();
      if (down && !was_down) ++presses;
      was_down = down;
      highest = std::max(highest, Avatar().Position().y - start.y);
    }
    EXPECT_EQ(presses, 1) << map;
    EXPECT_GT(highest, 0.5f) << map;
    EXPECT_LT(Avatar().Position().z, start.z - 2) << map;
    // Both fingers are still down here, and would otherwise carry over into the next map.
    Input().InjectReleaseAll();
  }
}

TEST_F(Playing, TheWheelOpensOnOnesOwnAvatarPlaysADanceAndTheStickEndsIt) {
  Join("Clubs_Large");
  const sim::ActionState* standing = Action();
  const Vec3 start = Avatar().Position();
  Press(0, PixelOf(Avatar()));
  // One unbroken press checks both sides of the delay: the wheel is shut after 0.9 seconds and
  // open after 1.4.
  Seconds(0.9);
  EXPECT_FALSE(IsWheelOpen());
  Seconds(0.5);
  EXPECT_TRUE(IsWheelOpen());

  // The finger slides over one button on its way to another. The report names the one it is lifted
  // on.
  for (const char* button : {"Clap", "DanceDisco"}) {
    Move(0, Vec2(Object(button).Position()));
    Frames(1);
  }
  Lift(0, Vec2(Object("DanceDisco").Position()));
  Seconds(1);
  EXPECT_THAT(WheelReports(), ElementsAre("avatarShortcutdialOpened", "avatarShortcutdialClosed DanceDisco dance"));
  EXPECT_NE(Action(), standing);
  // The finger that crossed the wheel mustn't have walked the avatar as well.
  EXPECT_LT(glm::distance(Avatar().Position(), start), 0.01f);
  EXPECT_EQ(Object("Wheel").Require<UiGroup>().Alpha, 0);

  Press(0, kThumb);
  Move(0, kThumb + Vec2(90, 0));
  Seconds(1);
  Lift(0, kThumb + Vec2(90, 0));
  Seconds(1);
  EXPECT_EQ(Action(), standing);
  EXPECT_GT(Avatar().Position().x, start.x + 1);
  EXPECT_EQ(WheelReports().back(), "avatarShortcutdialClosed");
}

TEST_F(Playing, TheWheelStaysShutOnAnotherAvatarAndOnceTheFingerHasLeft) {
  Join("Clubs_Large");
  testing_support::TestDevice& peer = client_.AddPeer("bo");
  Seconds(1);
  const SceneObject& bo = client_.Resolve<PlayerInstanceManager>().Find("bo")->Object();
  // Entry points are drawn at random, and one avatar mustn't stand behind the other.
  peer.Input = sim::Input{.Direction = {bo.Position().x < Avatar().Position().x ? -1 : 1, 0}}.ToByteArray();
  // Bo walks away on the side where it already stands, so the gap can only widen: to the left of
  // the local avatar, its x direction is -1.
  ASSERT_TRUE(client_.RunUntil([&] { return std::abs(bo.Position().x - Avatar().Position().x) > 1.5f; }));
  peer.Input = sim::Input{}.ToByteArray();
  Seconds(3);
  const Vec2 other = PixelOf(bo);
  Press(0, other);
  // Longer than the 1.4 seconds within which a hold on one's own avatar opens the wheel.
  Seconds(1.5);
  Lift(0, other);
  Frames(2);

  Press(0, PixelOf(Avatar()));
  // The finger leaves the avatar and comes back without lifting. It then rests there for 1.5
  // seconds, yet no opening may be reported.
  Move(0, kThumb);
  Frames(2);
  Move(0, PixelOf(Avatar()));
  Seconds(1.5);
  EXPECT_THAT(WheelReports(), ElementsAre("avatarShortcutdialClosed"));
}

TEST_F(Playing, TheOlderStickAndTheJumpButtonStandAsideWhileTheUserMayNotMove) {
  Join("Clubs_Large");
  const auto shown = [&](const char* control) { return Object(control).Require<UiGroup>().Alpha; };
  LocalUserActionController::HandleShowOnboarding(true);
  Seconds(1);
  Press(0, kThumb);
  Move(0, kThumb + Vec2(200, 0));
  Seconds(1);
  EXPECT_EQ(shown("Stick"), 0);
  EXPECT_EQ(shown("Jump Button"), 0);
  EXPECT_EQ(client_.Verified().GetPlayerInput(0).Direction.X, 0);

  LocalUserActionController::HandleShowOnboarding(false);
  Seconds(1);
  EXPECT_EQ(shown("Stick"), 1);
  EXPECT_EQ(shown("Jump Button"), 1);
  // The finger has neither moved nor lifted since onboarding was showing, so the push takes effect
  // again without a new touch.
  EXPECT_EQ(client_.Verified().GetPlayerInput(0).Direction.X, 1);
  Input().InjectReleaseAll();

  // The room's edit mode holds nobody in the simulation, so only the hidden button keeps a tap from jumping.
  client_.Host.Deliver(FBShowEditSpaceModeRequest{FBID("Clubs_Large")});
  Seconds(0.5);
  EXPECT_EQ(shown("Jump Button"), 0);
  Press(1, kJumpButton);
  Seconds(0.5);
  EXPECT_FALSE(client_.Verified().GetPlayerInput(0).Button0.IsDown());
  Input().InjectReleaseAll();
  client_.Host.Deliver(FBHideEditSpaceModeRequest{});
  Seconds(0.5);
  EXPECT_EQ(shown("Jump Button"), 1);
  // The same tap now registers, which shows that the earlier one failed because of edit mode and
  // not because it missed the button.
  Press(1, kJumpButton);
  Seconds(0.5);
  EXPECT_TRUE(client_.Verified().GetPlayerInput(0).Button0.IsDown());
}

}  // namespace
}  // namespace tandemere::client
