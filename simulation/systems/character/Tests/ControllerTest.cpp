#include <gtest/gtest.h>

#include "simulation/systems/character/CharacterController.h"

namespace tandemere::sim {
namespace {

constexpr FP kTick = FP::FromRaw(1092);

/// A character with the default tuning, at rest on level ground and facing +z.
class ControllerTest : public testing::Test {
 protected:
  ForceState At(FP time) { return RunAndJump::CalculateForces(character_, tuning_, time, last_jump_); }
  void StandOn(const FPVector3& ground_velocity) {
    character_.Contact = {{}, FPVector3::Up(), character_.Velocity, ground_velocity, {}, {}};
  }
  void SetUp() override { StandOn({}); }

  CharacterPhysicsData tuning_;
  CharacterSituation character_{.Gravity = {0, -10, 0}, .DeltaTime = kTick};
  FP last_jump_;
};

TEST_F(ControllerTest, TakesOffInOneTickAndNotAgainWithinATenthOfASecond) {
  character_.JumpPressed = true;
  const FPVector3 take_off{0, FP::FromRaw(78662404), 0};  // 20 × 2³² / 1092
  EXPECT_EQ(At(1).force, take_off);
  EXPECT_EQ(last_jump_, 1);

  EXPECT_EQ(At(1 + FP::FromRaw(6552)).force, (FPVector3{0, -30, 0})) << "airborne in spite of the contact";
  EXPECT_EQ(last_jump_, 1);
  EXPECT_EQ(At(1 + FP::FromRaw(6553)).force, take_off);
}

TEST_F(ControllerTest, LeavesTheGroundWithItsVelocityPlusTheStickWhateverItHad) {
  character_.Velocity = {7, -1, 9};
  StandOn({3, 0, 0});
  EXPECT_EQ(CharacterPhysics::GetVariableJumpVelocity({0, 0, 0.5_fp}, character_.Velocity, 32, 5, 0.5_fp,
                                                      character_.Gravity, character_.Contact),
            (FPVector3{3 - 7, 20 + 1, 16 - 9}));
}

TEST_F(ControllerTest, TheJumpHasAGravityOfItsOwn) {
  character_.Contact = {};
  const auto net_gravity = [&](FP vertical_speed, bool held) {
    character_.Velocity = {0, vertical_speed, 0};
    character_.JumpPressed = held;
    return -(At(1).force + character_.Gravity).Y;
  };
  EXPECT_EQ(net_gravity(5, true), 40);
  EXPECT_EQ(net_gravity(0, true), 40);
  EXPECT_EQ(net_gravity(5, false), 100);
  // 21845² >> 16 is 7281, whose reciprocal is 589887; times 5 times 2 makes 90.01.
  EXPECT_EQ(net_gravity(-1, true).Raw, 5898870);
  EXPECT_EQ(net_gravity(-1, false).Raw, 5898870);

  tuning_.HeightMin = tuning_.FallTime = 0;
  EXPECT_EQ(net_gravity(5, false), 0);
  EXPECT_EQ(net_gravity(-1, false), 0);
}

TEST_F(ControllerTest, TheStickPullsTowardsItsVelocityOverTheGround) {
  character_.InputWorldSpace = {1, 0, 0};
  EXPECT_EQ(At(1).force, (FPVector3{128, 0, 0}));
  EXPECT_EQ(At(1).torque, (FPVector3{0, 600, 0}));

  character_.Velocity = {24, 0, 0};
  StandOn({});
  EXPECT_EQ(At(1).force, (FPVector3{32, 0, 0}));

  character_.InputWorldSpace = character_.Velocity = {};
  StandOn({3, 0, 0});
  EXPECT_EQ(At(1).force, (FPVector3{12, 0, 0}));
}

TEST_F(ControllerTest, FlagsHoldACharacterOnlyOnTheGround) {
  character_.InputWorldSpace = {1, 0, 0};
  character_.JumpPressed = true;
  character_.Flags = CharacterFlags::MovementDisabled;
  EXPECT_EQ(At(1).force, FPVector3::Zero());
  EXPECT_EQ(At(1).torque.Y, 600);

  character_.Flags |= CharacterFlags::RotationDisabled;
  EXPECT_EQ(At(1).torque, FPVector3::Zero());

  character_.Contact = {};
  EXPECT_EQ(At(1).force.X, 32);
  EXPECT_EQ(At(1).torque.Y, 600);
}

TEST_F(ControllerTest, ARestingStickBarelyTurnsAndSpinIsDampedCritically) {
  character_.InputWorldSpace = {0.005_fp, 0, 0};
  EXPECT_EQ(At(1).torque.Y, 600 * 0.005_fp);
  character_.InputWorldSpace = {FP::FromRaw(655), 0, 0};
  EXPECT_EQ(At(1).torque.Y, 600);

  character_ = {.AngularVelocity = {0, 1, 0}, .Gravity = {0, -10, 0}, .DeltaTime = kTick};
  EXPECT_EQ(At(1).torque.Y.Raw, -3210595);  // √2400
}

TEST(SafeDampening, NeverOvershootsWithinATick) {
  using namespace CharacterPhysics;
  EXPECT_EQ(SafeDampeningAcceleration(4, {1, 0, -2}, kTick), (FPVector3{4, 0, -8}));
  EXPECT_EQ(SafeDampeningAcceleration(1000, {1, 0, -2}, 0.25_fp), (FPVector3{4, 0, -8}));
  EXPECT_EQ(SafeDampeningAccelerationAnisotropic(2, 3, FPVector3::Up(), {1, 5, -2}, kTick), (FPVector3{3, 10, -6}));
}

TEST(EffectiveContacts, CanBeBlendedAndMerged) {
  const EffectiveContact ground({2, 0, 0}, FPVector3::Up(), {1, 4, 0}, {3, 0, 0}, {0, 2, 0}, {0, 6, 0});
  const EffectiveContact blend = 0.5_fp * (EffectiveContact() + ground);
  EXPECT_TRUE(blend.Valid);
  EXPECT_EQ(blend.RelativeTangentVelocity, (FPVector3{1, 0, 0}));
  EXPECT_EQ(blend.RelativeAngularVelocity, (FPVector3{0, 2, 0}));

  EffectiveContact kept = blend;
  kept.Merge({});
  EXPECT_EQ(kept.Point.X, 1);
  kept.Merge(ground);
  EXPECT_EQ(kept.Point.X, 2);
}

}  // namespace
}  // namespace tandemere::sim
