/*
 * Runs whole engine frames over a small JSON scene and checks where the real camera ends up after
 * switches, blends, following, looking and group framing. The fixture loads the scene and runs the
 * engine once before the test body, so camera A, of priority 10, is live at the start. Tests then
 * change priorities or settings, step the time and read the result back through the main camera.
 */
#include <gtest/gtest.h>

#include "platform/engine/camera/VirtualCameras.h"
#include "platform/engine/render/Camera.h"
#include "tests/engine/TestEngine.h"

namespace tandemere::engine {
namespace {

/// Walks along x in its late hook.
class LateWalker final : public Component {
  void OnLate() override { Object().SetPosition(Object().Position() + kRight); }
};

class VirtualCameraTest : public ::testing::Test {
 protected:
  VirtualCameraTest() { engine_.RunFrames(); }

  template <class T>
  T& Find(std::string_view name) {
    return scene_.Find(name)->Require<T>();
  }
  // Steps of 0.25 s are exact in binary, so blend times add up without rounding. Pass multiples of
  // 0.25, since the cast cuts off the rest: 0.3 would run one frame.
  void Run(double seconds) { engine_.RunFrames(static_cast<int>(seconds * 4), 0.25); }
  float X() const { return camera_.Object().Position().x; }

  /// Makes the tilted camera live, following a group of points.
  FramingFollower& FrameGroup(const std::vector<Vec3>& points) {
    auto& group = target_.Add<TargetGroup>();
    for (const Vec3& point : points) {
      // The members hang under A, which stays at the origin, because the group moves the target
      // object and would drag children of its own along.
      SceneObject& member = Find<VirtualCamera>("A").Object().AddChild("Member");
      member.SetPosition(point);
      group.AddMember(member, 1, 0);
    }
    return FollowTarget();
  }
  FramingFollower& FollowTarget() {
    brain_.BlendSeconds = 0;
    Find<VirtualCamera>("Tilted").Priority = 21;
    return Find<FramingFollower>("Tilted");
  }
  /// The share of the view that the furthest point reaches.
  float Spread(const std::vector<Vec3>& points) const {
    float spread = 0;
    for (const Vec3& point : points) {
      // The viewport runs from 0 to 1, so a point at 0.75 is 0.25 from the middle and has a share
      // of 0.5; the edge is 1.
      const Vec2 offset = glm::abs(Vec2(camera_.WorldToViewport(point)) - 0.5f) * 2.0f;
      spread = std::max({spread, offset.x, offset.y});
    }
    return spread;
  }

  testing_support::TestEngine engine_;
  Scene& scene_ = engine_.Load(R"([
      {"name": "Main", "components": {"Camera": {}, "CameraBrain": {"blendSeconds": 1, "blendCurve": "linear"}}},
      {"name": "Target", "position": [3, 0, 4]},
      {"name": "A", "components": {"VirtualCamera": {"priority": 10, "fieldOfView": 20}}},
      {"name": "B", "position": [8, 0, 0], "rotation": [0, 40, 0], "components": {"VirtualCamera": {"priority": 9}}},
      {"name": "Tilted", "rotation": [30, 45, 0], "components": {
          "VirtualCamera": {"priority": 8, "fieldOfView": 12.7, "follow": "Target"},
          "FramingFollower": {"cameraDistance": 40, "damping": 0}}}])");
  Camera& camera_ = Find<Camera>("Main");
  CameraBrain& brain_ = Find<CameraBrain>("Main");
  SceneObject& target_ = *scene_.Find("Target");
};

TEST_F(VirtualCameraTest, BlendsWithTheTimeAndCurveOfTheSwitch) {
  EXPECT_EQ(brain_.LiveCamera(), &Find<VirtualCamera>("A"));
  EXPECT_EQ(camera_.FieldOfView, 20);

  Find<VirtualCamera>("B").Priority = 21;
  Run(0.25);
  // The running blend keeps its 1 s and its linear curve. After two frames it is half done, so x
  // is halfway from 0 to 8 and the field of view halfway from 20 to 40.
  brain_.BlendSeconds = 0;
  brain_.BlendCurve = Curve::Constant(1);
  Run(0.25);
  EXPECT_FLOAT_EQ(X(), 4);
  EXPECT_FLOAT_EQ(camera_.FieldOfView, 30);
  EXPECT_NEAR(EulerAngles(camera_.Object().Rotation()).y, 20, 0.01f);
  Run(0.5);
  EXPECT_EQ(X(), 8);
  EXPECT_FALSE(brain_.IsBlending());

  Find<VirtualCamera>("B").Priority = 9;
  engine_.RunFrames();
  EXPECT_EQ(X(), 0) << "a blend time of 0 cuts";
}

TEST_F(VirtualCameraTest, BlendsOnFromWhereItIsWhenInterruptedOrLeftWithoutItsCamera) {
  // B only equals A here, but wins as the one enabled later, and two frames take x to 4.
  Find<VirtualCamera>("B").Priority = 10;
  Run(0.5);
  Find<VirtualCamera>("B").Priority = 9;
  Run(0.25);
  // The new blend starts from x = 4 and has gone a quarter of the way back to 0.
  EXPECT_FLOAT_EQ(X(), 3);
  Run(1);

  scene_.Find("A")->DestroyNow();
  Run(0.25);
  EXPECT_FLOAT_EQ(X(), 2);
}

TEST_F(VirtualCameraTest, AFollowerCentresItsTargetAfterTheLateHooks) {
  FramingFollower& follower = FollowTarget();
  auto& walker = target_.Add<LateWalker>();
  engine_.RunFrames(3);
  // Three late hooks take the target from x = 3 to 6; a follower that ran before them would centre
  // on 5.
  EXPECT_LT(glm::distance(camera_.WorldToViewport({6, 0, 4}), Vec3(0.5f, 0.5f, 40)), 1e-3f);

  walker.SetEnabled(false);
  follower.Damping = Vec3(1);
  follower.CameraDistance = 50;
  // Each of the two frames multiplies the lag of 10 by 0.01^0.25, which leaves 1.
  Run(0.5);
  EXPECT_NEAR(camera_.WorldToViewport({6, 0, 4}).z, 49, 1e-2f) << "a tenth is left after half the damping time";
}

TEST_F(VirtualCameraTest, LooksAtItsTarget) {
  Find<VirtualCamera>("A").LookAt = &target_;
  engine_.RunFrames();
  EXPECT_LT(glm::distance(camera_.Object().Forward(), Vec3(0.6f, 0, 0.8f)), 1e-4f);
}

TEST_F(VirtualCameraTest, AGroupFillsItsShareOfTheScreenWithinTheDollyLimits) {
  const std::vector<Vec3> points = {{0, 0, 0}, {6, 0, 0}, {1, 2, 0}, {1, 0, 4}};
  FramingFollower& follower = FrameGroup(points);
  follower.GroupFramingSize = 0.5f;
  engine_.RunFrames();
  // This is the middle of the points' bounding box; their average would be (2, 0.5, 1).
  EXPECT_EQ(target_.Position(), Vec3(3, 1, 2));
  EXPECT_NEAR(Spread(points), 0.5f, 1e-3f);
  EXPECT_EQ(camera_.FieldOfView, 12.7f);

  follower.MaxDollyOut = 6;
  engine_.RunFrames();
  EXPECT_NEAR(camera_.WorldToViewport(target_.Position()).z, 46, 1e-3f);

  follower.Adjustment = GroupAdjustment::ZoomOnly;
  engine_.RunFrames();
  EXPECT_NEAR(camera_.WorldToViewport(target_.Position()).z, 40, 1e-3f);
  EXPECT_NEAR(Spread(points), 0.5f, 1e-3f);
}

}  // namespace
}  // namespace tandemere::engine
