/*
 * Drives the cameras with simulated touches, players and room signals, and checks where the view
 * ends up. The fixture lands and lifts fingers and looks up the live camera, and the tests then
 * let enough time pass for blends and springs to settle. Expected values follow from the finger
 * positions, from a screen of 540 by 960 pixels and from the limits authored in the maps.
 */
#include "client/Avatars/Cameras/Cameras.h"
#include "client/Avatars/Cameras/Gestures.h"
#include "client/Avatars/Cameras/VirtualCamController.h"
#include "client/Avatars/PlayerInstances/PlayerInstanceManager.h"
#include "client/Space/SpaceCustomization/SpaceCustomizationRoomController.h"
#include "platform/engine/physics/ClientPhysics.h"
#include "platform/engine/scene/Installer.h"
#include "simulation/model/Frame.h"
#include "tests/client/TouchScreen.h"
#include "tests/sessions/TestDevice.h"
#include "tests/support/LogCapture.h"

namespace tandemere::client {
namespace {

// The fingers land 200 pixels apart, with their midpoint at (270, 400), half way across the
// screen.
constexpr Vec2 kLeftFinger{170, 400};
constexpr Vec2 kRightFinger{370, 400};

class Cameras : public testing_support::TouchScreen {
 protected:
  const Camera& View() const { return Object("Main Camera").Require<Camera>(); }
  Vec3 Eye() const { return View().Object().Position(); }
  const std::string& Live() const { return Find<CameraBrain>().LiveCamera()->Object().Name(); }
  VirtualCamController& Controller() const { return Find<VirtualCamController>(); }

  // Works out the ground point apart from PanGesture, so the tests don't check that code against
  // itself. A ray that misses the ground makes value() throw.
  Vec3 GroundUnder(Vec2 pixel) const {
    const Ray ray = View().ScreenToRay(pixel);
    return ray.At(Plane{}.Raycast(ray).value());
  }

  /// Lands two fingers, moves each, and holds them until the camera has settled.
  void Drag(Vec2 left_by, Vec2 right_by) {
    Press(0, kLeftFinger);
    Press(1, kRightFinger);
    // The end positions are remembered because LetGo lifts the fingers where they were left; Drag
    // has to come first.
    Move(0, left_ = kLeftFinger + left_by);
    Move(1, right_ = kRightFinger + right_by);
    Seconds(3);
  }

  void LetGo() {
    Lift(0, left_);
    Lift(1, right_);
    Seconds(1);
  }

 private:
  Vec2 left_{0};
  Vec2 right_{0};
};

TEST_F(Cameras, TwoFingersKeepTheGroundUnderThemAndTheViewReturns) {
  for (const char* map : {"Clubs_Large", "TD2Template"}) {
    OpenMap(map);
    const Vec3 home = Eye();
    const Vec2 between = (kLeftFinger + kRightFinger) / 2.f;
    const Vec3 grabbed = GroundUnder(between);
    // Both fingers move alike, so their distance stays 200 and the pinch ratio stays 1: this is a
    // pan alone.
    Drag({80, -120}, {80, -120});
    // The ground grabbed at the start must now lie under the midpoint's new place.
    EXPECT_LT(glm::distance(GroundUnder(between + Vec2(80, -120)), grabbed), 0.01f) << map;
    LetGo();
    EXPECT_LT(glm::distance(Eye(), home), 0.01f) << map;
    // The map goes before the next round opens another, so that lookups by name or type don't meet
    // two sets of cameras.
    client_.Engine->GetScenes().UnloadNow(*scene_);
  }
}

TEST_F(Cameras, APinchZoomsWithinTheAuthoredRange) {
  Join("TD2Template");
  const Vec3 home = Eye();
  // How far each finger moves inwards, and how far back that takes the camera.
  for (const auto& [inwards, back] : {std::pair{20.f, 2.5f}, {50.f, 10.f}, {90.f, 10.f}, {-100.f, -2.5f}}) {
    // Each finger moves, so the gap changes by twice the amount. Moving 20 inwards takes it from
    // 200 to 160, a ratio of 1.25; 50 gives 200 / 100 = 2; 90 gives 200 / 20 = 10, yet the camera
    // goes back no further than at 2. Spreading by 100 each gives 0.5 and takes it 2.5 forwards.
    Drag({inwards, 0}, {-inwards, 0});
    EXPECT_LT(glm::distance(Eye(), home - View().Object().Forward() * back), 0.01f) << inwards;
    LetGo();
  }
}

TEST_F(Cameras, TheDistanceBringsTheOutermostPlayerToTheEdge) {
  OpenMap("Clubs_Large");
  const auto distance_for = [&](Vec2 viewport) {
    // One player stands at the centre of the screen and one at the given viewport point, both at a
    // depth of 8.
    const std::array players{View().ScreenToWorld({270, 480, 8}), View().ScreenToWorld({viewport * Vec2(540, 960), 8})};
    return Controller().GetCameraDistance(players);
  };
  // 0.9 is 0.4 from the centre, still within the half screen of 0.5, so the distance stays at 8.
  EXPECT_NEAR(distance_for({0.9f, 0.2f}), 8, 0.01f);
  // 1.1 is 0.6 from the centre, and 0.6 / 0.5 = 1.2 times the distance brings it to the edge.
  EXPECT_NEAR(distance_for({1.1f, 0.2f}), 1.2f * 8, 0.01f);
  // The worse axis decides: -0.25 is 0.75 from the centre, hence 1.5, against 1.2 across.
  EXPECT_NEAR(distance_for({1.1f, -0.25f}), 1.5f * 8, 0.01f);
  Controller().SetCameraDistanceShift(3);
  // 4.5 from the centre would ask for 9 * 8 = 72. The distance stops at 14, and the shift is added
  // after that limit.
  EXPECT_NEAR(distance_for({5, 0.5f}), 14 + 3, 0.01f);
}

TEST_F(Cameras, TheCameraPullsBackAsPlayersPartAndSettlesWithoutSwinging) {
  for (const char* map : {"TD2Template", "Clubs_Large"}) {
    Join(map);
    testing_support::TestDevice& peer = client_.AddPeer("bo");
    Seconds(3);
    const auto& follower = Object("Default Camera").Require<FramingFollower>();
    // Where entry points are drawn at random, the way out mustn't lead through the local player.
    const PlayerInstance* bo = client_.Resolve<PlayerInstanceManager>().Find("bo");
    const bool is_left = bo && bo->Object().Position().x < Eye().x;
    // Bo walks away from the middle on the side where he already stands, so the players part from
    // the first step.
    peer.Input = sim::Input{.Direction = {is_left ? -1 : 1, 0}}.ToByteArray();
    ASSERT_TRUE(client_.RunUntil([&] { return follower.CameraDistance > 8.5f; })) << map;
    // Bo stops, so from here on the camera has a resting distance to settle at.
    peer.Input = sim::Input{}.ToByteArray();
    Seconds(0.5);

    const float before = follower.CurrentDistance();
    float travelled = 0;
    for (int frame = 0; frame < 180; ++frame) {
      const float last = follower.CurrentDistance();
      Frames(1);
      travelled += std::abs(follower.CurrentDistance() - last);
    }
    // The summed steps equal the net change only if the distance moves one way. Going out by 1 and
    // back by 0.5 would travel 1.5 for a net 0.5 and fail.
    EXPECT_NEAR(travelled, std::abs(follower.CurrentDistance() - before), 0.1f) << map;
    EXPECT_GT(follower.CurrentDistance(), 8.5f) << map;
  }
}

TEST_F(Cameras, TheStagesCameraTakesOverOnlyForTheLocalPlayer) {
  Join("Clubs_Large");
  client_.AddPeer("bo");
  Seconds(3);
  // Bo first shows that a peer doesn't switch the camera, "me" that the local player does, and bo
  // again that the view is handed back once the trigger has left the local player.
  for (const char* account : {"bo", "me", "bo"}) {
    const PlayerInstance& player = *client_.Resolve<PlayerInstanceManager>().Find(account);
    auto& area = Object("Stage Area").Require<BoxCollider>();
    area.Size = Vec3(0.1f);
    // A box of 0.1 around a point just above the player's position holds that player alone. Center
    // is in the area's local space, hence the conversion.
    area.Center = area.Object().ToLocal(player.Object().Position() + kUp);
    Seconds(0.2);
    EXPECT_EQ(Live(), player.IsLocal() ? "Audience" : "Default Camera");
  }
}

TEST_F(Cameras, APartysCircleFillsTheScreenAndAPauseMakesTheNextSwitchACut) {
  OpenMap("Clubs_Large");
  const Vec3 center(6, 0, 9);
  Controller().FocusParty(center, 6);
  // One frame is enough for the blend to begin but not to finish.
  Frames(1);
  EXPECT_TRUE(Find<CameraBrain>().IsBlending());
  Seconds(3);
  EXPECT_EQ(Live(), "Party Camera");
  // The diameter of 6 puts the circle's sides 3 from its centre; they should land just inside the
  // left and right edges of the screen.
  EXPECT_NEAR(View().WorldToViewport(center + kRight * 3.f).x, 0.98f, 0.03f);
  EXPECT_NEAR(View().WorldToViewport(center - kRight * 3.f).x, 0.02f, 0.03f);

  // The party camera is already live here, so the pause has no switch to act on yet and must be
  // remembered until the next one.
  client_.Engine->SetPaused(true);
  client_.Engine->SetPaused(false);
  // The first switch after the pause cuts and uses the pause up; the second blends again.
  for (const bool blends : {false, true}) {
    Controller().ResetCameras();
    Seconds(1);
    EXPECT_EQ(Live(), "Default Camera");
    Controller().FocusParty(center, 6);
    Frames(1);
    EXPECT_EQ(Find<CameraBrain>().IsBlending(), blends);
  }
}

TEST_F(Cameras, WhileTheRoomIsEditedOneFingerPansAndPansAddUp) {
  OpenMap("Clubs_Large");
  const Vec3 home = Eye();
  // The ground between the two pixels at the start. Dragging from the right one to the left one
  // moves the camera right by this much.
  const float step = GroundUnder(kRightFinger).x - GroundUnder(kLeftFinger).x;
  Controller().HandleShowEditSpaceMode();
  // The second drag starts again from the right finger's pixel and must add to the first: two
  // steps from home in all.
  for (const float drags : {1.f, 2.f}) {
    Press(0, kRightFinger);
    Move(0, kLeftFinger);
    Lift(0, kLeftFinger);
    Seconds(2);
    EXPECT_NEAR(Eye().x, home.x + drags * step, 0.01f);
  }

  const Scene& room = client_.Engine.Load(R"({"name": "Room Camera", "position": [0, 9, -9], "components": {
      "VirtualCamera": {"priority": 0}, "VirtualCamProperties": {"virtualCamera": "."}}})");
  // Priority 20 puts the room's camera above the rig's, and the view is expected there after a
  // single frame, without a blend.
  Controller().SetupCustomCamera(*room.FindComponent<VirtualCamProperties>(), 20, {});
  Frames(1);
  EXPECT_EQ(Eye(), Vec3(0, 9, -9));
  EXPECT_EQ(View().FieldOfView, 58);

  // The test lowers the room's camera by hand before the mode ends, so that the default camera can
  // win again.
  room.FindComponent<VirtualCamera>()->Priority = 0;
  Controller().HandleHideEditSpaceMode();
  Seconds(1);
  EXPECT_LT(glm::distance(Eye(), home), 0.01f);
}

TEST_F(Cameras, TheRoomsEditModeReachesTheCameraFromTheRoomController) {
  OpenMap("Clubs_Large");
  const Vec3 home = Eye();
  const float step = GroundUnder(kRightFinger).x - GroundUnder(kLeftFinger).x;
  auto& room = Find<SpaceCustomizationRoomController>();
  // Raises the controller's signal instead of calling the handler, so the test also covers the
  // injection and the subscriptions made in OnCreate.
  room.OnShowEditSpaceMode.Raise();
  Press(0, kRightFinger);
  Move(0, kLeftFinger);
  Lift(0, kLeftFinger);
  Seconds(2);
  EXPECT_NEAR(Eye().x, home.x + step, 0.01f);

  room.OnHideEditSpaceMode.Raise();
  Seconds(1);
  EXPECT_LT(glm::distance(Eye(), home), 0.01f);
}

// Binds the scene's own GestureToRotate, which ObjectRotator gets by injection. It must be
// registered before the scene that names it is loaded.
class RotateInstaller final : public Installer {
  void InstallBindings(Container& container) override {
    container.Bind<GestureToRotate>().FromInstance(Object().Get<GestureToRotate>());
  }
};

TEST_F(Cameras, ARotatorTurnsFreelyAndTiltsWithinItsLimits) {
  client_.Engine->Register<RotateInstaller>();
  scene_ = &client_.Engine.Load(R"([
      {"template": "input/Gestures.json",
       "components": {"GestureToRotate": {"touchGestureProcessor": "One Finger"}, "RotateInstaller": {}}},
      {"name": "Figure", "components": {"ObjectRotator": {"enablePitch": true}}}])");
  Press(0, {0, 0});
  // 270 / 540 * 180 = 90 degrees of yaw and 900 / 960 * 180 = 168.75 of pitch, which is clamped to
  // 45. Yaw is still off, so only the tilt shows.
  Move(0, {270, 900});
  Seconds(3);
  EXPECT_LT(Angle(Object("Figure").Rotation(), Euler(45, 0, 0)), 0.2f);
  // No new touch is needed: the 90 degrees gathered while yaw was off are turned now.
  Find<ObjectRotator>().EnableYaw = true;
  Seconds(3);
  EXPECT_LT(Angle(Object("Figure").Rotation(), Euler(45, 90, 0)), 0.2f);

  Find<ObjectRotator>().ResetInstant();
  Find<ObjectRotator>().SetEnabled(false);
  // This drag back would give a yaw of -90 and a pitch of -45, but a disabled rotator ignores it,
  // so the figure still faces forward once enabled.
  Move(0, {0, 0});
  Frames(1);
  Find<ObjectRotator>().SetEnabled(true);
  Seconds(1);
  EXPECT_LT(Angle(Object("Figure").Rotation(), kIdentity), 0.2f);
}

TEST_F(Cameras, TheUiCameraTakesOnTheLensAndASyncerWithoutATargetSaysSo) {
  OpenMap("TD2Template");
  Frames(1);
  EXPECT_EQ(Object("UI Camera").Require<Camera>().FieldOfView, 58);

  const testing_support::LogCapture log;
  scene_ = &client_.Engine.Load(R"({"components": {"Camera": {}, "CamPropertySyncer": {}}})");
  Frames(2);
  // Two frames but one failure: the component reports the absent target once and then disables
  // itself.
  EXPECT_EQ(log.Failures().size(), 1U);
  EXPECT_TRUE(log.Contains("\"targetCamera\" is not set! Disabling component..."));
}

}  // namespace
}  // namespace tandemere::client
