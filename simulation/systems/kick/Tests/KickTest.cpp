/*
 * Plays kicks and spins through in a headless game and checks their timing, direction and reach.
 * The kick tests put balls around a standing character and tick until the target, the stop or the
 * launch is due. The spin tests circle the stick and look for the tick in which the fall action
 * starts.
 */
#include <gmock/gmock.h>

#include "platform/lockstep/physics/PhysicsBody3D.h"
#include "simulation/model/assets/ActionState.h"
#include "simulation/model/components/KickComponents.h"
#include "simulation/model/events/SpaceEvents.h"
#include "simulation/systems/backpack/Tests/Items.h"
#include "tests/simulation/Characters.h"

namespace tandemere::sim {
namespace {

/// A ball of mass 1 with the default target data: a wait of a second, and a stop of a tenth.
constexpr const char* kPatientBall = R"([{"class": "EntityPrototype", "name": "Ball", "Components": {
  "Transform3D": {}, "PhysicsBody3D": {}, "KickTargetDataRef": {"Value": {}},
  "PhysicsCollider3D": {"Shape": {"Type": "Sphere", "Radius": 0.4}, "Layer": "Dynamic Objects"}}}])";

class Kick : public testing::Test {
 protected:
  EntityRef PutBall(FP x, FP z) {
    const EntityRef ball = game_.Create("Test#Ball");
    // The height equals the ball's radius, so it just touches a floor at height 0.
    frame_.Get<Transform3D>(ball).Position = {x, 0.4_fp, z};
    return ball;
  }

  HeadlessGame game_{{.Assets = kPatientBall}};
  // Refers into game_ and so must be declared after it, as must the player who joins it.
  Frame& frame_ = game_.Frame();
  const PlayerInfo ann_ = JoinAt(game_, 0, "ann");
};

TEST_F(Kick, ComesOnThe61stTickAndLaunchesTheBallOnThe7thOfItsStop) {
  const EntityRef ball = PutBall(0, 1);
  // A wait of a second is 60 ticks, all of which pass without a kick.
  game_.Tick(60);
  EXPECT_FALSE(frame_.Has<HitStop>(ball));
  game_.Predict();
  EXPECT_EQ(game_.Events<EventHitStop>().at(0).Entity, ball);
  game_.Tick();
  EXPECT_FALSE(frame_.Has<KickTarget>(ann_.EntityRef));
  EXPECT_EQ(frame_.Get<ActionPerformer>(ann_.EntityRef).CurrentState,
            AssetRefActionState::FromPath("Characters/Actions#Kick"));

  const FPVector3& velocity = frame_.Get<PhysicsBody3D>(ball).Velocity;
  // The tick of the kick is already the first of the stop. The loop checks the body after stop
  // ticks 1 to 6, and its last Tick is the seventh, which launches the ball.
  for (int tick = 1; tick <= 6; ++tick) {
    EXPECT_EQ(velocity, FPVector3()) << tick;
    game_.Tick();
  }
  // An impulse of 1.05 along the line from the foot (0, 0, 0.45) to the ball's middle (0, 0.4, 1).
  EXPECT_FALSE(frame_.Has<HitStop>(ball));
  // The line (0, 0.4, 0.55) is 0.68 long, so with mass 1 the speeds are 1.05 × 0.4 / 0.68 = 0.618
  // and 1.05 × 0.55 / 0.68 = 0.849.
  EXPECT_NEAR(ToDouble(velocity.Y), 0.618, 0.01);
  EXPECT_NEAR(ToDouble(velocity.Z), 0.849, 0.01);
}

TEST_F(Kick, StartsOverForANearerBallAndIsOffWhenNoneIsInFront) {
  // Lies behind the character and must never become the target, even when it is the only ball
  // left.
  PutBall(0, -0.8_fp);
  const EntityRef first = PutBall(0.45_fp, 0.9_fp);
  game_.Tick(30);
  const KickTarget& target = frame_.Get<KickTarget>(ann_.EntityRef);
  EXPECT_EQ(target.Hit.Entity, first);
  EXPECT_EQ(target.TickCount, 30);

  // About 0.62 from the foot at (0, 0, 0.45), against 0.75 for the first ball, so it takes over
  // and the count restarts.
  const EntityRef nearer = PutBall(-0.4_fp, 0.7_fp);
  game_.Tick();
  EXPECT_EQ(target.Hit.Entity, nearer);
  EXPECT_EQ(target.TickCount, 1);

  frame_.Destroy(first);
  frame_.Destroy(nearer);
  game_.Tick();
  EXPECT_FALSE(frame_.Has<KickTarget>(ann_.EntityRef));
}

TEST_F(Kick, SendsTheBeachBallOverHeadsAndAFewStridesAway) {
  game_.Send(ann_.Player, Equip("BeachBall"));
  game_.Tick(300);
  const EntityRef ball = frame_.Get<Backpack>(ann_.EntityRef).ItemInstance;
  EXPECT_THAT(game_.Events<EventHitStop>(), testing::IsEmpty()) << "It should land out of reach";

  game_.Steer(ann_.Player, {-0.8_fp, 0.6_fp});
  ASSERT_TRUE(game_.TickUntil([&] { return frame_.Has<HitStop>(ball); }));
  // Stops the character, so that it doesn't run after the ball and kick it again.
  game_.Steer(ann_.Player, {});
  const FPVector3& position = frame_.Get<Transform3D>(ball).Position;
  // A copy, unlike `position`, which follows the ball as it moves.
  const FPVector3 start = position;
  FP highest;
  for (int tick = 0; tick < 600; ++tick) {
    game_.Tick();
    highest = FPMath::Max(highest, position.Y);
  }
  EXPECT_THAT(ToDouble(highest), testing::AllOf(testing::Gt(1.6), testing::Lt(3.5)));
  EXPECT_THAT(ToDouble((position - start).Magnitude()), testing::AllOf(testing::Gt(6), testing::Lt(13)));
  EXPECT_LT(frame_.Get<PhysicsBody3D>(ball).Velocity.Magnitude(), 0.1_fp);
}

/// Circles the stick, clockwise seen from above if `turns_per_second` is positive. Answers the tick of the fall, if
/// any.
std::optional<int> Spin(HeadlessGame& game, const PlayerInfo& player, FP turns_per_second, const char* fall) {
  const auto state = AssetRefActionState::FromPath(fall);
  for (int tick = 0; tick < 1200; ++tick) {
    // 6.2832 is a full turn in radians. At 1.5 turns per second the stick moves on by 9 degrees a
    // tick.
    const FP angle = 6.2832_fp * turns_per_second * tick / kTicksPerSecond;
    game.Steer(player.Player, {FPMath::Sin(angle), FPMath::Cos(angle)});
    game.Tick();
    if (game.Frame().Get<ActionPerformer>(player.EntityRef).CurrentState == state) return tick;
  }
  return std::nullopt;
}

TEST(SpinNFallTest, QuickTurnsEitherWayEndInAFallAndLapsDoNot) {
  for (const auto& [turns_per_second, fall] :
       {std::pair{1.5_fp, "Characters/Actions#SpinFallCW"}, {-1.5_fp, "Characters/Actions#SpinFallCCW"}}) {
    HeadlessGame game;
    const PlayerInfo ann = JoinAt(game, 0, "ann");
    // 540 × (1 − e^(−t/10)) reaches 160 after 3.5 seconds.
    EXPECT_NEAR(Spin(game, ann, turns_per_second, fall).value_or(0), 211, 15) << fall;
    EXPECT_EQ(game.Frame().Get<SpinNFall>(ann.EntityRef).CurrentSpinRate, 0);
  }
  // 0.4 turns per second are 144 degrees per second. The smoothed rate can only approach that, so
  // it stays below 160 however long the laps go on.
  HeadlessGame game;
  EXPECT_EQ(Spin(game, JoinAt(game, 0, "ann"), 0.4_fp, "Characters/Actions#SpinFallCW"), std::nullopt);
}

}  // namespace
}  // namespace tandemere::sim
