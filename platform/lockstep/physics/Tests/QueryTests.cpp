/*
 * Checks overlap, line and sweep queries against a small fixed map plus the balls and tiles that a
 * test spawns into it. Queries either refill one shared hit collection or return a single optional
 * hit, and the tests compare entities or static indices in the order in which they were reported.
 * The tests ask for no simulation step between a change and the next query, so queries have to
 * answer from the frame as it stands.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/lockstep/assets/AssetDatabase.h"
#include "platform/lockstep/math/Tests/Real.h"
#include "platform/lockstep/physics/Tests/PhysicsGame.h"

namespace tandemere::lockstep::test {
namespace {

using enum QueryOptions;
using testing::ElementsAre;

/// A mesh pond bed at height -2 (static 0), water up to height 0 (static 1), and a jetty over it at x < -2 (static 2).
class Queries : public testing::Test {
 protected:
  std::vector<EntityRef> Entities() const {
    std::vector<EntityRef> entities;
    for (const Hit3D& hit : hits_) entities.push_back(hit.Entity);
    return entities;
  }
  std::vector<int> Statics() const {
    std::vector<int> indices;
    for (const Hit3D& hit : hits_) indices.push_back(hit.StaticIndex);
    return indices;
  }
  LayerMask Layer(std::string_view name) { return frame_.SimulationConfig().GetLayerMask({name}); }

  PhysicsGame game_{R"(
    {"Position": [0, -2, 0], "Mesh": {"Vertices": [[-9,0,-9], [-9,0,9], [9,0,9], [9,0,-9]], "Triangles": [0,1,2, 0,2,3]}},
    {"Layer": "Water", "IsTrigger": true, "Position": [0, -1, 0], "Shape": {"Type": "Box", "Extents": [9, 1, 9]}},
    {"Position": [-5, 0.5, 0], "Rotation": [0, 90, 0], "Shape": {"Type": "Box", "Extents": [1, 0.25, 3]}})"};
  // Taken from game_, which must stay declared above it because members are initialised in order
  // of declaration.
  Frame& frame_ = game_.Frame();
  HitCollection3D hits_;
};

TEST_F(Queries, AnOverlapsNormalPointsFromTheBodyToTheProbe) {
  const EntityRef far = game_.Spawn("Ball", {0, 9, 2.2_fp});
  const EntityRef near = game_.Spawn("Ball", {1, 9, 1});
  // Off by 0.95 on each axis, its bounding box cuts into the probe's, but the centres are about
  // 1.65 apart, more than the radii's 0.75 + 0.5.
  game_.Spawn("Ball", {0.95_fp, 9.95_fp, 1.95_fp});
  Physics3D::OverlapSphere(frame_, {0, 9, 1}, 0.75_fp, {}, hits_);
  // Nearest first, not in order of spawning: the surfaces lie 0.5 and 0.7 from the probe's centre.
  ASSERT_THAT(Entities(), ElementsAre(near, far));
  EXPECT_EQ(hits_[0], (Hit3D{near, {0.5_fp, 9, 1}, {-1, 0, 0}, 0.5_fp, -1, 2, false, true}));
}

TEST_F(Queries, OptionsAndLayersChooseTheColliders) {
  const EntityRef dynamic = game_.Spawn("Ball", {0, 1, 0});
  const EntityRef kinematic = game_.Spawn("Ball", {0, 2, 0});
  const EntityRef bodiless = game_.Spawn("Tile", {0, 3, 0});
  const EntityRef trigger = game_.Spawn("Tile", {0, 4, 0});
  // Sits at the probe's very centre, so it would head the list of dynamic balls if disabled
  // colliders were still found.
  game_.ColliderOf(game_.Spawn("Ball", {})).Enabled = false;
  game_.BodyOf(kinematic).IsKinematic = true;
  game_.ColliderOf(trigger).IsTrigger = true;
  const auto find = [&](QueryFilter filter) {
    Physics3D::OverlapSphere(frame_, {}, 4, filter, hits_);
    return Entities();
  };
  EXPECT_THAT(find({.Options = HitDynamics}), ElementsAre(dynamic));
  EXPECT_THAT(find({.Options = HitKinematics}), ElementsAre(kinematic, bodiless));
  EXPECT_THAT(find({.Options = HitKinematics | HitTriggers}), ElementsAre(kinematic, bodiless, trigger));
  EXPECT_THAT(find({Layer("Balls")}), ElementsAre(dynamic, kinematic));
  find({.Options = HitStatics});
  // The water is a trigger, so HitStatics alone leaves it out.
  EXPECT_THAT(Statics(), ElementsAre(0, 2));
  find({Layer("Water"), HitStatics | HitTriggers});
  EXPECT_THAT(Statics(), ElementsAre(1));
}

TEST_F(Queries, SeeWhatWasAddedMovedOrRemovedSinceTheLastOne) {
  const auto find = [&](const Frame& frame) {
    // The quarter turn lays the half-extent of 5 along x. A ball at x = 5.4 reaches in to 4.9 and
    // is found; one at z = 2 starts at 1.5, beyond the half-extent of 1.
    Physics3D::OverlapShape(frame, {0, 20, 0}, FPQuaternion::Euler(0, 90, 0), Shape3D::CreateBox({1, 1, 5}), {}, hits_);
    return Entities();
  };
  const std::unique_ptr<Frame> other = game_.Simulation().CreateFrame();
  EXPECT_THAT(find(frame_), ElementsAre());
  const EntityRef ball = game_.Spawn("Ball", {5.4_fp, 20, 0});
  EXPECT_THAT(find(frame_), ElementsAre(ball));
  EXPECT_THAT(find(*other), ElementsAre());
  other->CopyFrom(frame_);
  EXPECT_THAT(find(*other), ElementsAre(ball));
  other->Destroy(ball);
  EXPECT_THAT(find(*other), ElementsAre());
  game_.TransformOf(ball).Position = {0, 20, 2};
  EXPECT_THAT(find(frame_), ElementsAre());
}

TEST_F(Queries, ALineReportsEveryColliderOnceFromItsStartOn) {
  Physics3D::LineCastAll(frame_, {-3, 2, 0.5_fp}, {-3, -4, 0.5_fp}, {}, hits_);
  // The jetty's top, the water and the bed are met after 1.25, 2 and 4 units, so hits come by
  // distance and not by index.
  ASSERT_THAT(Statics(), ElementsAre(2, 1, 0));
  EXPECT_LT(RealDistance(hits_[1].Point, {-3, 0, 0.5_fp}), 1e-3);
  EXPECT_EQ(hits_[1].Normal, FPVector3::Up());
  EXPECT_NEAR(Real(hits_[2].Distance), 4, 1e-3);

  // Down the seam of the bed's two triangles, and then not far enough to reach it.
  Physics3D::LineCastAll(frame_, {0, 2, 0}, {0, -4, 0}, {}, hits_);
  EXPECT_THAT(Statics(), ElementsAre(1, 0));
  Physics3D::LineCastAll(frame_, {0, 2, 0}, {0, -1.9_fp, 0}, {}, hits_);
  EXPECT_THAT(Statics(), ElementsAre(1));
}

TEST_F(Queries, ASweptSphereStopsAtTheFirstThingItTouches) {
  const auto sweep = [&](FP x, QueryFilter filter) {
    return Physics3D::SweepSphere(frame_, {x, 2, 0}, 0.5_fp, {0, -4, 0}, filter);
  };
  const Hit3D on_edge = sweep(-1.7_fp, {}).value();
  EXPECT_EQ(on_edge.StaticIndex, 2);
  // The centre passes 0.3 beside the jetty's edge, so the sphere touches it when still sqrt(0.25 -
  // 0.09) = 0.4 above the top at 0.75.
  EXPECT_NEAR(Real(on_edge.Distance), 2 - 0.75 - 0.4, 1e-3);
  EXPECT_LT(RealDistance(on_edge.Point, {-2, 0.75_fp, 0}), 1e-3);
  EXPECT_EQ(sweep(-1.7_fp, {Layer("Water")}).value().StaticIndex, 1);
  // The bed and the water end at x = 9, which is 0.6 away and out of reach of a radius of 0.5.
  EXPECT_FALSE(sweep(9.6_fp, {}));
}

}  // namespace
}  // namespace tandemere::lockstep::test
