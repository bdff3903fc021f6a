/*
 * Runs the stepper on bare spheres and scenery and compares the outcome with hand-worked physics.
 * A yard holds the scenery, the movers and the engine; its step adds gravity to the velocities,
 * hands the movers to the engine and keeps the contacts that come back. The tests cover seams,
 * tunnelling, collisions between spheres, bouncing, friction and crowding. Random cases use fixed
 * seeds, so a failure can be repeated.
 */
#include <gtest/gtest.h>

#include "platform/lockstep/physics/Tests/Shapes.h"
#include "platform/lockstep/physics/dynamics/Stepper.h"
#include "platform/lockstep/physics/geometry/Solid.h"

namespace tandemere::lockstep {
namespace {

using geometry::Box;
using geometry::Triangle;

constexpr FP kDeltaTime = FP(1) / 60;

/// Spheres of radius 0.5 among scenery, without a frame around them.
struct Yard {
  // The solver uses the lower friction of the two surfaces, so with 1 here a ball's own smaller
  // value decides. Indexing after each piece leaves the yard ready to step.
  void Add(const geometry::Solid& solid) {
    Statics.Add({.Friction = 1}, solid);
    Statics.Index();
  }
  void AddFloor() { Add(Box{{0, -1, 0}, {}, {100, 1, 100}}); }
  void AddQuad(const FPVector3& a, const FPVector3& b, const FPVector3& c, const FPVector3& d) {
    Add(Triangle::Make(a, b, c).value());
    Add(Triangle::Make(a, c, d).value());
  }
  // The reference points into Movers, so a later Drop may invalidate it by growing the vector.
  // Stepping only overwrites elements and keeps it valid.
  Mover& Drop(const FPVector3& center, const FPVector3& velocity = {}) {
    return Movers.emplace_back(Mover{.Center = center, .Velocity = velocity, .Radius = 0.5_fp, .Mass = 1});
  }

  void Step(int ticks = 1) {
    for (int tick = 0; tick < ticks; ++tick) {
      for (Mover& mover : Movers) {
        const auto [owner, center, velocity, spin, radius, mass, push, changed_at] = mover;
        // Naming six members resets Push and ChangedAt to their defaults. A leftover push would be
        // added to the next move again.
        mover = {owner, center, velocity + Scaled(Gravity, kDeltaTime), spin, radius, mass};
      }
      Touching = Engine.Step(Movers, {&Statics, &Nothing}, kDeltaTime, Gravity);
    }
  }

  FPVector3 Gravity{0, -20, 0};
  Scenery Statics;
  Scenery Nothing;
  std::vector<Mover> Movers;
  Stepper Engine;
  // A view of the engine's own list, which the next step overwrites; its contacts point at
  // elements of Movers.
  std::span<const Contact> Touching;
};

/// Floors whose top is at height 0, each made of many pieces, for x and z in [-12, 12].
std::vector<Yard> PiecedFloors() {
  std::vector<Yard> yards(3);
  for (int i = -9; i <= 9; ++i) {
    for (int j = -9; j <= 9; ++j) {
      const FP x = 1.5_fp * i, z = 1.732_fp * j;
      yards[0].Add(Box{{x, -0.25_fp, z}, {}, {0.75_fp, 0.25_fp, 0.866_fp}});
      // Hexagons 2 wide interlock when columns stand 1.5 apart and odd ones shift by half a tile.
      // For i = -9, i & 1 is still 1, so negative columns alternate too.
      yards[1].Add(geometry::Prism{{x, -0.25_fp, z + 0.866_fp * (i & 1)}, {}, UnitHexagon(), 0.25_fp});
      yards[2].AddQuad({x, 0, z}, {x, 0, z + 1.732_fp}, {x + 1.5_fp, 0, z + 1.732_fp}, {x + 1.5_fp, 0, z});
    }
  }
  return yards;
}

TEST(Stepper, SeamsOfTilesAndMeshesAreNotFelt) {
  RNG rng = RNG::FromSeed(1);
  for (Yard& yard : PiecedFloors()) {
    for (int run = 0; run < 60; ++run) {
      const FPVector3 heading = FPVector3::FromXZ(RandomVector(rng, 1).XZ().Normalized());
      const FP speed = run % 3 == 0 ? 32 : rng.Next(1, FP(12));
      // Some runs start sunk into the floor, as after being pressed or badly placed.
      const FP height = run % 4 == 0 ? 0.3_fp : 0.5_fp;
      yard.Movers.clear();
      // At 32 a second, 40 ticks cover about 21.3, so a run from -11 ends near 10.3, still on the
      // floor.
      const Mover& mover = yard.Drop(heading * -11 + FPVector3{0, height, 0}, heading * speed);
      for (int tick = 0; tick < 40; ++tick) {
        yard.Step();
        // This holds from the first tick even for balls sunk by 0.2, which is just what the solver
        // may push out in one step.
        ASSERT_NEAR(Real(mover.Center.Y), 0.5, 1e-3) << "run " << run << ", tick " << tick;
        ASSERT_LT(RealDistance(mover.Velocity, heading * speed), 0.01) << "run " << run << ", tick " << tick;
        ASSERT_FALSE(yard.Touching.empty());
      }
    }
  }
}

TEST(Stepper, NothingTunnelsThroughThinWalls) {
  RNG rng = RNG::FromSeed(2);
  Yard yard;
  // The floor's corners run the opposite way round from the ceiling's, so that (b - a) x (c - a)
  // points into the room for both.
  yard.AddQuad({-3, 0, -3}, {-3, 0, 3}, {3, 0, 3}, {3, 0, -3});
  yard.AddQuad({-3, 6, -3}, {3, 6, -3}, {3, 6, 3}, {-3, 6, 3});
  for (const FP side : {-3, 3}) {
    yard.Add(Box{{side, 3, 0}, {}, {0.01_fp, 3, 3}});
    yard.Add(Box{{0, 3, side}, {}, {3, 3, 0.01_fp}});
  }
  for (int i = 0; i < 12; ++i) {
    Mover& mover = yard.Drop(RandomVector(rng, 2) + FPVector3{0, 3, 0});
    mover.Radius = i % 2 == 0 ? 0.5_fp : 0.1_fp;
    mover.Mass = i % 2 == 0 ? 1 : 0.05_fp;
    mover.Owner.Restitution = rng.Next();
  }
  for (int tick = 0; tick < 2000; ++tick) {
    // Each ball is kicked every 12 ticks. A speed of 100 covers 1.67 in a tick, while the walls
    // are 0.02 thick.
    yard.Movers[tick % 12].Velocity = RandomVector(rng, 1).Normalized() * (tick % 5 == 0 ? 100 : 32);
    yard.Step();
    for (const Mover& mover : yard.Movers) {
      const FPVector3 offset = (mover.Center - FPVector3{0, 3, 0}).Abs();
      ASSERT_LT(std::max({offset.X, offset.Y, offset.Z}), 3.03_fp - mover.Radius) << tick;
    }
  }
}

TEST(Stepper, FastSpheresMeetAndExchangeMomentumButANearMissIsAMiss) {
  // Each tick closes the gap by about 1.07, so shifting the start by 0.1 moves the impact to
  // different moments within a tick.
  for (FP start = 2; start < 3.1_fp; start += 0.1_fp) {
    Yard yard{.Gravity = {}};
    yard.Drop({-start, 0, 0}, {32, 0, 0}).Owner.Restitution = 0.5_fp;
    yard.Drop({2, 0, 0}, {-32, 0, 0}).Mass = 3;
    yard.Drop({-start, 9, 0}, {32, 0, 0});
    // Passes 1.03 away, just over the radii's sum of 1 and outside the stepper's touch margin of
    // 0.02.
    yard.Drop({2, 10.03_fp, 0}, {-32, 0, 0});
    yard.Step(10);
    // The common velocity is (32 - 3 * 32) / 4 = -16. Closing at 64 with restitution 0.5 they part
    // at 32, split 3 to 1 by mass: -16 - 24 = -40 and -16 + 8 = -8.
    EXPECT_LT(RealDistance(yard.Movers[0].Velocity, {-40, 0, 0}), 0.01) << start;
    EXPECT_LT(RealDistance(yard.Movers[1].Velocity, {-8, 0, 0}), 0.01) << start;
    EXPECT_EQ(yard.Movers[2].Velocity, (FPVector3{32, 0, 0})) << start;
  }
}

TEST(Stepper, ABallBouncesByItsRestitutionAndSettles) {
  Yard yard;
  yard.AddFloor();
  Mover& ball = yard.Drop({0, 5.5_fp, 0});
  ball.Owner.Restitution = 0.8_fp;
  while (ball.Velocity.Y <= 0) yard.Step();
  while (ball.Velocity.Y > 0) yard.Step();
  // Height goes with the square of speed, so a fall of 5 ideally returns 5 * 0.64 = 3.2. Going
  // above that would mean gaining energy.
  const double share_of_ideal = (Real(ball.Center.Y) - 0.5) / (5 * 0.8 * 0.8);
  EXPECT_GT(share_of_ideal, 0.9);
  EXPECT_LE(share_of_ideal, 1);
  yard.Step(600);
  EXPECT_NEAR(Real(ball.Center.Y), 0.5, 1e-3);
  // Exactly zero is possible because the solver gives no bounce to approaches slower than 0.5.
  EXPECT_EQ(ball.Velocity, FPVector3::Zero());
}

TEST(Stepper, FrictionTurnsSlidingIntoRollingAtFiveSeventhsOfTheSpeed) {
  Yard yard;
  yard.AddFloor();
  Mover& ball = yard.Drop({0, 0.5_fp, 0}, {7, 0, 0});
  ball.Owner.Friction = 0.25_fp;
  yard.Step(12);
  // Friction slows the ball by 0.25 * 20 = 5 a second, and 12 ticks last 0.2 seconds: 7 - 1 = 6.
  EXPECT_NEAR(Real(ball.Velocity.X), 7 - 0.25 * 20 * 0.2, 0.01);
  yard.Step(60);
  // Sliding ends after 0.4 seconds, at 7 * 5/7 = 5. Rolling at that speed on a radius of 0.5 means
  // a spin of 10.
  EXPECT_LT(RealDistance(ball.Velocity, {5, 0, 0}), 0.01);
  EXPECT_LT(RealDistance(ball.AngularVelocity, {0, 0, -10}), 0.02);
}

TEST(Stepper, ACrowdPressedIntoACornerStaysOutOfTheWallsAndOfEachOther) {
  Yard yard{.Gravity = {-6, -20, -6}};
  yard.AddFloor();
  yard.Add(Box{{-1, 0, 0}, {}, {1, 50, 100}});
  yard.Add(Box{{0, 0, -1}, {}, {100, 50, 1}});
  for (int i = 0; i < 64; ++i) yard.Drop({1 + 1.3_fp * (i % 8), 0.5_fp, 1 + 1.2_fp * (i / 8) + 0.1_fp * (i % 3)});
  yard.Step(600);
  for (const Mover& a : yard.Movers) {
    // Walls get the tighter tolerance, 0.01 against 0.05 between balls, because the stepper solves
    // scenery contacts last.
    EXPECT_GT(std::min({a.Center.X, a.Center.Y, a.Center.Z}), 0.49_fp);
    for (const Mover& b : yard.Movers) EXPECT_TRUE(&a == &b || RealDistance(a.Center, b.Center) > 0.95) << a.Center;
  }
}

}  // namespace
}  // namespace tandemere::lockstep
