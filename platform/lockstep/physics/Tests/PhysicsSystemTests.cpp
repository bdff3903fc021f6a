/*
 * Runs whole games and checks what the physics system does to bodies, which collisions it signals,
 * and which content it refuses. A step lasts 1/60 of a second, and gravity is 20 in the shared
 * test game, so expected values can be worked out by hand. Most tests place balls so that they
 * just touch their ground, and then tick. The rollback test instead compares checksums between
 * games that reach the same tick in different ways.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/Errors.h"
#include "platform/lockstep/math/Tests/Real.h"
#include "platform/lockstep/physics/Tests/PhysicsGame.h"

namespace tandemere::lockstep::test {
namespace {

/// A ramp of twelve triangles that falls from height 1 at x = -6 to height 0 at x = 0.
std::string Ramp() {
  std::string vertices, triangles;
  for (int i = 0; i <= 6; ++i) {
    vertices += fmt::format("{0}[{1}, {2:.5f}, -3], [{1}, {2:.5f}, 3]", i > 0 ? "," : "", -i, i / 6.0);
    // Vertices 2i and 2i + 1 are the two ends of row i. For i = 1 the triangles are 2, 3, 1 and 2,
    // 1, 0, both wound so that their front faces up. The other winding would let the ball fall
    // through.
    if (i > 0)
      triangles += fmt::format("{0}{1},{2},{3},{1},{3},{4}", i > 1 ? "," : "", 2 * i, 2 * i + 1, 2 * i - 1, 2 * i - 2);
  }
  return fmt::format(R"({{"Mesh": {{"Vertices": [{}], "Triangles": [{}]}}}})", vertices, triangles);
}

void LayTiles(PhysicsGame& game, int columns) {
  for (int i = 0; i < columns; ++i) {
    // Odd columns are shifted by half a row. With corners 1 from the middle and flat sides at
    // 0.866, the hexagons then meet without gaps, and the seams are what the ball must not feel.
    for (int j = -2; j <= 2; ++j) game.Spawn("Tile", {1.5_fp * i, 0, 1.732_fp * j + 0.866_fp * (i & 1)});
  }
}

TEST(PhysicsSystem, ABallRollsDownAMeshRampAndOverTilesWithoutABumpAndComesToRest) {
  PhysicsGame game(Ramp());
  LayTiles(game, 12);
  // How far the ball's middle is above the slope, measured straight up: the radius of 0.5
  // stretched by the slope of 1/6, about 0.507.
  const double rest_height = 0.5 * std::hypot(1, 1 / 6.0);
  const EntityRef ball = game.Spawn("Ball", {-5.5_fp, Fixed(5.5 / 6 + rest_height), -1});
  PhysicsBody3D& body = game.BodyOf(ball);
  const FPVector3& position = game.TransformOf(ball).Position;
  body.Drag = body.AngularDrag = 0.4_fp;
  // The sideways motion makes the ball cross seams at an angle.
  body.Velocity.Z = 0.7_fp;
  game.ColliderOf(ball).ReportsCollisions = true;

  for (int tick = 0; tick < 1800; ++tick) {
    game.Tick();
    // The slope applies until its line drops to 0.5, just after x = 0.04. From there the ball is
    // on the flat tiles.
    ASSERT_NEAR(Real(position.Y), std::max(0.5, rest_height - Real(position.X) / 6), 0.003) << position;
    // A bump at a seam would show up as upward speed.
    ASSERT_LT(body.Velocity.Y, 0.01_fp) << position;
    ASSERT_FALSE(game.Collisions.empty()) << position;
  }
  EXPECT_GT(position.X, 6);
  // Rest is exact, not just slow; otherwise the transform would still creep in the 60 ticks below.
  EXPECT_EQ(body.Velocity, FPVector3::Zero());
  const Transform3D at_rest = game.TransformOf(ball);
  game.Tick(60);
  EXPECT_EQ(game.TransformOf(ball), at_rest);
}

TEST(PhysicsSystem, ForcesLastOneStepAndImpulsesActAtOnce) {
  PhysicsGame game("");
  const EntityRef ball = game.Spawn("Ball", {10, 0, 0});
  PhysicsBody3D& body = game.BodyOf(ball);
  body.Mass = 2;
  // The impulse changes the velocity by 4 / 2 = 2. Its lever of 0.5 gives an angular impulse of 2,
  // and over a solid ball's inertia of 0.4 * 2 * 0.25 = 0.2 that is a spin of 10. At the top, the
  // spin adds 5 to the 2.
  body.AddLinearImpulseAtPosition({4, 0, 0}, {10, 0.5_fp, 0}, game.TransformOf(ball));
  EXPECT_LT(RealDistance(body.AngularVelocity, {0, 0, -10}), 0.01);
  EXPECT_LT(RealDistance(body.GetPointVelocity({10, 0.5_fp, 0}, game.TransformOf(ball)), {7, 0, 0}), 0.01);

  // The force adds 120 / 2 / 60 = 1 in the first of the three steps and nothing in the others,
  // whereas gravity adds 20 / 60 in each.
  body.AddForce({0, 0, 120});
  game.Tick(3);
  EXPECT_LT(RealDistance(body.Velocity, {2, -1, 1}), 0.01);
  EXPECT_LT(RealDistance(body.AngularVelocity, {0, 0, -10}), 0.01) << "a force through the middle doesn't turn";
}

TEST(PhysicsSystem, ABodyTurnsAboutItsCollidersMiddle) {
  PhysicsGame game(kFloor);
  const EntityRef ball = game.Spawn("Ball", {});
  game.ColliderOf(ball).Shape.LocalPosition = {0, 0.5_fp, 0};
  game.ColliderOf(ball).Friction = 0;
  // One second at this rate is six and a half turns. The half turn left over carries the position
  // from below the collider's middle to above it, at y = 1, while the middle stays put.
  game.BodyOf(ball).AngularVelocity = {0, 0, 13 * FPMath::kPi};
  game.Tick(60);
  EXPECT_LT(RealDistance(game.TransformOf(ball).ToWorld({0, 0.5_fp, 0}), {0, 0.5_fp, 0}), 1e-3);
  EXPECT_LT(RealDistance(game.TransformOf(ball).Position, {0, 1, 0}), 0.03);
}

TEST(PhysicsSystem, AKinematicBodyStandsStillKeepsItsVelocityAndBlocks) {
  PhysicsGame game(kFloor);
  const EntityRef post = game.Spawn("Ball", {3, 0.5_fp, 0});
  const EntityRef ball = game.Spawn("Ball", {0, 0.5_fp, 0});
  game.ColliderOf(ball).Friction = game.ColliderOf(post).Friction = 0;
  game.BodyOf(ball).Velocity = {32, 0, 0};
  game.BodyOf(post).Velocity = {0, 0, 6};
  game.BodyOf(post).IsKinematic = true;
  game.BodyOf(post).AddForce({900, 0, 0});
  game.BodyOf(post).AddLinearImpulse({9, 0, 0});
  // Unblocked, the ball would travel 16. It has to stop at 2, one diameter short of the post.
  game.Tick(30);
  EXPECT_EQ(game.TransformOf(post).Position, (FPVector3{3, 0.5_fp, 0}));
  EXPECT_LT(RealDistance(game.TransformOf(ball).Position, {2, 0.5_fp, 0}), 1e-3);

  game.BodyOf(post).IsKinematic = false;
  game.Tick(10);
  // The kept velocity moves the post 6 * 10 / 60 = 1 along z. That x is still 3 shows that the
  // force and impulse given while it was kinematic were dropped, not saved up.
  EXPECT_LT(RealDistance(game.TransformOf(post).Position, {3, 0.5_fp, 1}), 0.01);
}

TEST(PhysicsSystem, TriggersAndDisabledCollidersAreNoGround) {
  PhysicsGame game(R"({"IsTrigger": true, "Position": [0, -1, 0], "Shape": {"Type": "Box", "Extents": [9, 1, 9]}})");
  const EntityRef tiles[] = {game.Spawn("Tile", {}), game.Spawn("Tile", {3, 0, 0}), game.Spawn("Tile", {6, 0, 0})};
  std::vector<EntityRef> balls;
  for (const FP x : {0, 3, 6}) {
    balls.push_back(game.Spawn("Ball", {x, 0.5_fp, 0}));
    game.ColliderOf(balls.back()).ReportsCollisions = true;
  }
  game.Tick();
  // One signal per ball, from its tile: the static trigger box has its top at the same height and
  // must add none.
  ASSERT_EQ(game.Collisions.size(), 3U);

  game.ColliderOf(tiles[0]).Enabled = false;
  game.ColliderOf(tiles[2]).IsTrigger = true;
  // The outer balls now fall through their tiles and through the trigger box beneath.
  game.Tick(20);
  ASSERT_EQ(game.Collisions.size(), 1U);
  EXPECT_EQ(game.Collisions[0].Other, tiles[1]);
  EXPECT_LT(game.TransformOf(balls[0]).Position.Y, 0);
  EXPECT_LT(game.TransformOf(balls[2]).Position.Y, 0);
}

TEST(PhysicsSystem, EachSideThatAsksIsToldEveryTickInAFixedOrder) {
  PhysicsGame game(kFloor);
  const EntityRef right = game.Spawn("Ball", {1, 0.5_fp, 0});
  const EntityRef middle = game.Spawn("Ball", {0, 0.5_fp, 0});
  const EntityRef silent = game.Spawn("Ball", {-1, 0.5_fp, 0});
  const EntityRef tile = game.Spawn("Tile", {20, 2, 0});
  const EntityRef on_tile = game.Spawn("Ball", {20, 2.5_fp, 0});
  for (const EntityRef entity : {right, middle, tile}) game.ColliderOf(entity).ReportsCollisions = true;

  // Each entry is who is told, the other entity, the static index, the point and the normal.
  // Static contacts come first, then entities in the order they were spawned. The normal points
  // from the other side towards the one being told, so the tile, with a ball on top, gets one that
  // points down. `silent` appears as the other side but is told nothing itself.
  const std::tuple<EntityRef, EntityRef, int, FPVector3, FPVector3> expected[] = {
      {right, {}, 0, {1, 0, 0}, {0, 1, 0}},
      {right, middle, -1, {0.5_fp, 0.5_fp, 0}, {1, 0, 0}},
      {middle, {}, 0, {0, 0, 0}, {0, 1, 0}},
      {middle, right, -1, {0.5_fp, 0.5_fp, 0}, {-1, 0, 0}},
      {middle, silent, -1, {-0.5_fp, 0.5_fp, 0}, {1, 0, 0}},
      {tile, on_tile, -1, {20, 2, 0}, {0, -1, 0}},
  };
  for (int tick = 0; tick < 30; ++tick) {
    game.Tick();
    std::vector<std::tuple<EntityRef, EntityRef, int, FPVector3, FPVector3>> heard;
    for (const auto& [entity, other, index, points] : game.Collisions) {
      for (const ContactPoint3D& point : points) heard.emplace_back(entity, other, index, point.Point, point.Normal);
    }
    ASSERT_THAT(heard, testing::ElementsAreArray(expected));
  }
}

TEST(PhysicsSystem, CullingHoldsFarBodiesStillOnPredictedFramesOnly) {
  PhysicsGame game("");
  game.Simulation().Context().PredictionArea = {{}, 5};
  // The tile's middle is outside the area of radius 5, but its corner at x = 4.5 is inside, under
  // a ball that is still simulated. Without the tile that ball would fall.
  const EntityRef tile = game.Spawn("Tile", {5.5_fp, 0, 0});
  const EntityRef on_tile = game.Spawn("Ball", {4.8_fp, 0.5_fp, 0});
  const EntityRef near = game.Spawn("Ball", {});
  const EntityRef far = game.Spawn("Ball", {0, 0, 9});
  game.Tick(10, false);
  EXPECT_FALSE(game.Frame().IsCulled(tile));
  EXPECT_EQ(game.TransformOf(on_tile).Position.Y, 0.5_fp);
  EXPECT_LT(game.TransformOf(near).Position.Y, 0);
  EXPECT_EQ(game.TransformOf(far).Position.Y, 0);
  // A verified tick ignores the area, so the far ball starts to fall as well.
  game.Tick();
  EXPECT_LT(game.TransformOf(far).Position.Y, 0);
}

/// Adds, removes, freezes and shoves things at random, partly by what a query finds.
void Meddle(Frame& frame, RNG& rng) {
  const FPVector3 spot = RandomVector(rng, 3) + FPVector3{0, 3.5_fp, 0};
  if (frame.EntityCount() < 40) PhysicsGame::Spawn(frame, rng.Next(0, 4) == 0 ? "Tile" : "Ball", spot);
  HitCollection3D hits;
  Physics3D::OverlapSphere(frame, spot, 2, {.Options = QueryOptions::HitDynamics | QueryOptions::HitKinematics}, hits);
  for (const Hit3D& hit : hits) {
    // Null for a tile, which can be destroyed but neither frozen nor shoved.
    auto* body = frame.TryGet<PhysicsBody3D>(hit.Entity);
    const int choice = rng.Next(0, 20);
    if (choice == 0) {
      frame.Destroy(hit.Entity);
    } else if (body && choice == 1) {
      body->IsKinematic = !body->IsKinematic;
    } else if (body) {
      body->AddLinearImpulseAtPosition(hit.Normal * -2, hit.Point, frame.Get<Transform3D>(hit.Entity));
    }
  }
}

TEST(PhysicsSystem, RolledBackAndRestoredFramesStayEqual) {
  const std::string pen = std::string(kFloor) + "," + Ramp();
  // `steady` only ever runs verified ticks. `rolling` also predicts ahead between them, and `late`
  // joins from a snapshot. Equal checksums mean that nothing outside the frame affects the
  // outcome.
  PhysicsGame steady(pen), rolling(pen);
  std::optional<PhysicsGame> late;
  const std::unique_ptr<Frame> predicted = rolling.Simulation().CreateFrame();
  const auto advance = [](PhysicsGame& game) {
    Meddle(game.Frame(), game.Frame().RNG);
    game.Tick();
    return game.Frame().Checksum();
  };
  RNG wrong_guesses = RNG::FromSeed(5);
  rolling.Simulation().Context().PredictionArea = {{}, 4};

  for (int tick = 0; tick < 400; ++tick) {
    // Copying anew each tick throws the last prediction away. The wrong guesses then run zero to
    // three ticks ahead in the same simulation, and must leave no trace there.
    predicted->CopyFrom(rolling.Frame());
    for (int ahead = 0; ahead < tick % 4; ++ahead) {
      Meddle(*predicted, wrong_guesses);
      rolling.Simulation().Simulate(*predicted, {.Verified = false});
    }
    // At ticks 25, 75 and so on, a new game with no past takes over the state of `steady`. This
    // has to happen before `steady` advances, so that both go through the same tick next.
    if (tick % 50 == 25) late.emplace(pen).Frame().Restore(steady.Frame().Snapshot());
    const uint64_t checksum = advance(steady);
    ASSERT_EQ(advance(rolling), checksum) << tick;
    if (!late) continue;
    ASSERT_EQ(advance(*late), checksum) << tick;
  }
  // These counts make sure that the equal frames weren't just idle: bodies still move, and entity
  // slots have been used again after a removal.
  int moving = 0, reused = 0;
  for (const auto [entity, body] : steady.Frame().Filter<PhysicsBody3D>()) {
    moving += body.Velocity.Magnitude() > 0.5_fp;
    reused += entity.Version > 1;
  }
  EXPECT_GT(moving, 5);
  EXPECT_GT(reused, 5);
}

TEST(PhysicsSystem, BadCollidersFailTheLoad) {
  // Each collider comes with a part of the message it must cause, so that a failure for some other
  // reason doesn't pass. The second box case shows that a field its type doesn't use is refused,
  // and the mesh refers to vertex 1 when there is only vertex 0.
  const std::pair<const char*, const char*> cases[] = {
      {R"({})", "either"},
      {R"({"Shape": {"Type": "Sphere", "Radius": 0}})", "Shape.Radius"},
      {R"({"Shape": {"Type": "Box", "Radius": 1}})", "Shape.Radius"},
      {R"({"Shape": {"Type": "Prism", "HalfHeight": 1, "Points": [[0,0], [4,0], [1,1], [0,4]]}})", "convex"},
      {R"({"Mesh": {"Vertices": [[0,0,0]], "Triangles": [0, 0, 1]}})", "Mesh.Triangles"},
      {R"({"Layer": "Lava", "Shape": {"Type": "Sphere", "Radius": 1}})", "Lava"},
  };
  for (const auto& [collider, complaint] : cases) {
    EXPECT_THAT([json = collider] { PhysicsGame game(json); },
                testing::ThrowsMessage<core::ContentError>(testing::HasSubstr(complaint)));
  }
}

TEST(PhysicsSystem, APrototypeOnAnUnknownLayerFailsTheLoad) {
  TestGame game;
  game.AddTypes = Physics3D::RegisterTypes;
  constexpr char kContent[] = R"([
    {"class": "SimulationConfig", "name": "Config"},
    {"class": "Map", "name": "Map"},
    {"class": "EntityPrototype", "name": "Ball", "Components": {
     "PhysicsCollider3D": {"Shape": {"Type": "Sphere", "Radius": 1}, "Layer": "Lava"}}}])";
  // Creating the device is enough to fail; nothing has to be spawned from the prototype.
  EXPECT_THAT([&] { Device device(game, kContent); },
              testing::ThrowsMessage<core::ContentError>(testing::HasSubstr("PhysicsCollider3D.Layer")));
}

}  // namespace
}  // namespace tandemere::lockstep::test
