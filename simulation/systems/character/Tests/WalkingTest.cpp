#include "platform/lockstep/physics/PhysicsBody3D.h"
#include "simulation/model/components/CharacterComponents.h"
#include "tests/simulation/Characters.h"

namespace tandemere::sim {
namespace {

constexpr const char* kAssets = R"([
  {"class": "CharacterPhysicsData", "name": "Defaults", "CosMaxSlopeAngle": 0.64, "JumpPressTimeout": 40},
  {"base": "Characters/Tuning", "name": "Impatient", "JumpPressTimeout": 10},
  {"class": "Map", "name": "Slopes", "Modules": [{"class": "StaticColliders", "Colliders": [
    {"Name": "wall", "Position": [-3, 2, 0], "Shape": {"Type": "Box", "Extents": [1, 2, 4]}},
    {"Name": "floor", "Position": [0, -0.5, 0], "Shape": {"Type": "Box", "Extents": [50, 0.5, 50]}},
    {"Name": "gentle", "Position": [20, 0, 0], "Rotation": [0, 0, 30], "Shape": {"Type": "Box", "Extents": [9, 0.1, 2]}},
    {"Name": "steep", "Position": [20, 0, 9], "Rotation": [0, 0, 60], "Shape": {"Type": "Box", "Extents": [9, 0.1, 2]}}
  ]}]},
  {"class": "EntityPrototype", "name": "Globe", "Components": {
    "Transform3D": {"Position": [0, 20, 30]},
    "PhysicsCollider3D": {"Shape": {"Type": "Sphere", "Radius": 20}, "Friction": 0},
    "PhysicsBody3D": {"Mass": 1000}}}
])";

class WalkingTest : public testing::Test {
 protected:
  template <class T>
  T& Anns() {
    return game_.Frame().Get<T>(ann_.EntityRef);
  }
  FPVector3 Position() { return Anns<Transform3D>().Position; }
  void Tune(std::string_view path) {
    Anns<CharacterPhysicsDataRef>().Value = AssetRefCharacterPhysicsData::FromPath(path);
  }

  /// The top of a jump whose button is held for `ticks`.
  double JumpHeight(int ticks) {
    FP top;
    for (int tick = 0; tick < 90; ++tick) {
      game_.Hold(ann_.Player, InputButtons::Button0, tick < ticks);
      game_.Tick();
      top = FPMath::Max(top, Position().Y);
    }
    return ToDouble(top);
  }

  HeadlessGame game_{{.Map = "Test#Slopes", .Assets = kAssets}};
  PlayerInfo ann_ = JoinAt(game_, 0, "ann");
};

TEST_F(WalkingTest, StandsStillRunsAtTheClipsSpeedAndStopsWithinAStep) {
  EXPECT_LT(Position().Magnitude(), 0.02_fp);

  game_.Steer(ann_.Player, {1, 0});
  game_.Tick(60);
  EXPECT_NEAR(ToDouble(Anns<PhysicsBody3D>().Velocity.X), 5, 0.01);
  EXPECT_NEAR(ToDouble(Anns<Transform3D>().Forward().X), 1, 0.001);
  EXPECT_NEAR(ToDouble(Anns<Transform3D>().Up().Y), 1, 0.001);

  const FP released_at = Position().X;
  game_.Steer(ann_.Player, {});
  game_.Tick(60);
  EXPECT_LT(Position().X - released_at, 0.4_fp);
  const FPVector3 stopped_at = Position();
  const FPVector3 facing = Anns<Transform3D>().Forward();
  game_.Tick(3600);
  EXPECT_LT(FPVector3::Distance(Position(), stopped_at), 0.02_fp) << "creeps";
  EXPECT_LT(FPVector3::Distance(Anns<Transform3D>().Forward(), facing), 0.02_fp) << "creeps round";
}

TEST_F(WalkingTest, TurnsRoundForAStickThatPointsExactlyBehind) {
  game_.Steer(ann_.Player, {0, -1});
  game_.Tick(30);
  EXPECT_LT(Anns<Transform3D>().Forward().Z, -0.95_fp);
}

TEST_F(WalkingTest, AHeldJumpGoesHigherThanATap) {
  EXPECT_NEAR(JumpHeight(80), 1.3, 0.1);
  EXPECT_NEAR(JumpHeight(1), 0.6, 0.1);

  Tune("Test#Defaults");
  EXPECT_NEAR(JumpHeight(40), 5, 0.25);
  EXPECT_NEAR(JumpHeight(1), 2, 0.25);
}

TEST_F(WalkingTest, AHeldButtonTimesOutAndDoesNotBounce) {
  Tune("Test#Impatient");
  game_.Hold(ann_.Player, InputButtons::Button0);
  game_.Tick(10);
  EXPECT_TRUE(Anns<CharacterPhysicsInput>().JumpButton);
  game_.Tick();
  EXPECT_FALSE(Anns<CharacterPhysicsInput>().JumpButton);

  const FP take_off = Anns<CharacterPhysicsJump>().LastTime;
  EXPECT_EQ(take_off, Frame::DeltaTime * (game_.Frame().Number - 10));
  game_.Tick(120);
  EXPECT_EQ(Anns<CharacterPhysicsJump>().LastTime, take_off);
}

TEST_F(WalkingTest, TheGroundIsTheFlattestSurfaceWithinTheSlopeLimit) {
  game_.Steer(ann_.Player, {-1, 0});
  game_.Tick(60);
  EXPECT_NEAR(ToDouble(Position().X), -1.65, 0.03) << "at the wall";
  EXPECT_EQ(Anns<EffectiveContact>().Normal, FPVector3::Up());
  EXPECT_EQ(Anns<EffectiveContactFrame>().Value, game_.Frame().Number);

  game_.Steer(ann_.Player, {});
  Anns<Transform3D>().Position = {25, 3.2_fp, 0};
  game_.Tick(20);
  ASSERT_TRUE(Anns<EffectiveContact>().Valid);
  EXPECT_NEAR(ToDouble(Anns<EffectiveContact>().Normal.Y), 0.866, 0.01);

  Anns<Transform3D>().Position = {23, 5.8_fp, 9};
  for (int tick = 0; tick < 20; ++tick) {
    game_.Tick();
    EXPECT_FALSE(Anns<EffectiveContact>().Valid);
  }
  EXPECT_LT(Position().X, 22.8_fp) << "slides down";
}

TEST_F(WalkingTest, RidesADynamicBodyButNotAKinematicOne) {
  auto& globe = game_.Frame().Get<PhysicsBody3D>(game_.Create("Test#Globe"));
  Anns<Transform3D>().Position = {0, 40, 30};
  globe.Velocity = {3, 0, 0};
  game_.Tick(40);
  EXPECT_NEAR(ToDouble(Anns<PhysicsBody3D>().Velocity.X), 3, 0.05);

  globe.IsKinematic = true;
  game_.Tick(40);
  EXPECT_NEAR(ToDouble(Anns<PhysicsBody3D>().Velocity.X), 0, 0.05);
}

}  // namespace
}  // namespace tandemere::sim
