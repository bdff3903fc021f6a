/*
 * Runs colliders inside a test engine, with scenes written as JSON. The first tests cast against
 * primitive colliders and a mesh, changing layers, enabled states and positions between casts. The
 * trigger tests share a fixture that logs entries as "+name" and exits as "-name"; its `Step` runs
 * the engine and hands over what was logged meanwhile.
 */
#include <gmock/gmock.h>

#include "platform/engine/physics/ClientPhysics.h"
#include "platform/engine/render/Mesh.h"
#include "tests/engine/TestEngine.h"

namespace tandemere::engine {
namespace {

using ::testing::ElementsAre;

TEST(ClientPhysics, CastsSeeEnabledCollidersOfTheirLayersWhereTheyStandNow) {
  testing_support::TestEngine engine;
  Scene& scene = engine.Load(R"([
      {"name": "Far", "position": [0, 0, 30], "scale": 4, "components": {"BoxCollider": {}}},
      {"name": "Near", "position": [0, 0, 10], "components": {"SphereCollider": {"radius": 1, "isTrigger": true}}},
      {"name": "Lying", "position": [0, 0, 20], "rotation": [90, 0, 0], "components": {"CapsuleCollider": {"height": 4}}}])");
  const ClientPhysics& physics = engine->Get<ClientPhysics>();
  const Ray ray{kZero, kForward};

  // Room for two of the three colliders on the ray, so "Far" must be the one left out.
  std::array<CastHit, 2> buffer;
  const auto hits = physics.RaycastAll(ray, 100, LayerMask::Everything(), buffer);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_NEAR(hits[0].Distance, 9, 1e-3f);
  EXPECT_EQ(hits[1].Collider->Object().Name(), "Lying");
  // The turn lays the capsule along z, so its height of 4 spans 18 to 22.
  EXPECT_NEAR(hits[1].Distance, 18, 1e-3f);

  scene.Find("Near")->SetLayer(3);
  scene.Find("Lying")->Get<Collider>()->SetEnabled(false);
  // With "Near" masked out and "Lying" disabled, the box is left: size 1 at scale 4 puts its front
  // 2 before its centre at 30.
  EXPECT_NEAR(physics.Raycast(ray, kInfinity, ~LayerMask::Of(3)).value().Distance, 28, 1e-3f);
  EXPECT_FALSE(physics.Raycast(ray, 27, ~LayerMask::Of(3)));

  scene.Find("Near")->SetPosition({1.2f, 0, 10});
  EXPECT_FALSE(physics.Raycast(ray, 100, LayerMask::Of(3)));
  // The two radii add up to 2 and the centres pass 1.2 apart, so they touch 1.6 before z = 10.
  EXPECT_NEAR(physics.SphereCast(ray, 1, 100, LayerMask::Of(3)).value().Distance, 8.4f, 1e-3f);
}

TEST(ClientPhysics, AMeshIsHitOnItsNearestTriangle) {
  testing_support::TestEngine engine;
  SceneObject& ground = *engine.Load(R"({"name": "Ground", "position": [0, 1, 0], "scale": 2})").Find("Ground");
  MeshData floor_and_ramp;
  floor_and_ramp.Positions = {{0, 0, 0}, {0, 0, 4}, {4, 0, 0}, {4, 2, 0}};
  // The floor is listed both before and after the ramp, so neither the first nor the last triangle
  // hit may win by its place alone.
  floor_and_ramp.Indices = {0, 1, 2, 0, 1, 3, 0, 1, 2};
  ground.Add<MeshCollider>().Shape = std::make_shared<Mesh>(floor_and_ramp);

  const ClientPhysics& physics = engine->Get<ClientPhysics>();
  // World (2, 1) is (1, 0.5) in the mesh, where the ramp is 0.5 high; scale 2 and the offset of 1
  // make that 2.
  EXPECT_NEAR(physics.Raycast({{2, 50, 1}, -kUp}).value().Point.y, 2, 1e-3f);
  EXPECT_NEAR(physics.Raycast({{2, 1.5f, 1}, -kUp}).value().Point.y, 1, 1e-3f) << "from within the mesh's bounds";
  // Inside the mesh's bounds but outside its triangles, so passing the bounds check alone must not
  // count as a hit.
  EXPECT_FALSE(physics.Raycast({{7, 50, 7}, -kUp}));
}

class TriggerTest : public ::testing::Test {
 protected:
  TriggerTest() {
    notes_ +=
        area_.TriggerEntered.Subscribe([this](Collider& other) { events_.push_back("+" + other.Object().Name()); });
    notes_ +=
        area_.TriggerExited.Subscribe([this](Collider& other) { events_.push_back("-" + other.Object().Name()); });
  }

  std::vector<std::string> Step() {
    engine_.RunFor(0.1);
    // Empties the log too, so each step returns only its own events.
    return std::exchange(events_, {});
  }

  // Declaration order matters here: the scene comes from `engine_`, and `area_` and `player_` are
  // looked up in the scene.
  testing_support::TestEngine engine_;
  Scene& scene_ = engine_.Load(R"([{"name": "Area", "components": {"BoxCollider": {"size": 4, "isTrigger": true}}},
      {"name": "Player", "position": [5, 0, 0], "children": [{"name": "Body", "components": {"CapsuleCollider": {}}}]}])");
  Collider& area_ = scene_.Find("Area")->Require<Collider>();
  SceneObject& player_ = *scene_.Find("Player");
  std::vector<std::string> events_;
  Subscriptions notes_;
};

TEST_F(TriggerTest, ReportsEachCrossingOnce) {
  EXPECT_THAT(Step(), ElementsAre());
  // The area ends at x = 2 and the capsule's radius is 0.5, so they part at 2.5; 2.4 and 2.6 lie
  // on either side.
  player_.SetPosition({2.4f, 0, 0});
  EXPECT_THAT(Step(), ElementsAre("+Body"));
  player_.SetPosition({2.6f, 0, 0});
  EXPECT_THAT(Step(), ElementsAre("-Body"));
}

TEST_F(TriggerTest, SurvivesCollidersThatComeAndGo) {
  player_.SetPosition(kZero);
  Step();
  area_.SetEnabled(false);
  EXPECT_THAT(Step(), ElementsAre());
  area_.SetEnabled(true);
  EXPECT_THAT(Step(), ElementsAre("+Body"));
  player_.SetActive(false);
  EXPECT_THAT(Step(), ElementsAre("-Body"));

  // Destroys the player while an entry is being reported. "Body" still gets its exit, and "Hand",
  // destroyed along with it, must not be reported.
  notes_ += area_.TriggerEntered.Subscribe([this](Collider&) { player_.DestroyNow(); });
  player_.AddChild("Hand").Add<SphereCollider>();
  player_.SetActive(true);
  EXPECT_THAT(Step(), ElementsAre("+Body", "-Body"));
}

}  // namespace
}  // namespace tandemere::engine
