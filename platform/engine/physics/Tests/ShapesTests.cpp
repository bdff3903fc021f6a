/*
 * Checks `Cast` and `Overlap` directly on shapes, without an engine. Most shapes sit around z = 10
 * with sweeps running along z, so expected distances can be worked out by hand. Overlaps are
 * tested just before and just after the distance at which two shapes part.
 */
#include <gtest/gtest.h>

#include "platform/engine/physics/ClientPhysics.h"

namespace tandemere::engine {
namespace {

const Volume kBall = CapsuleShape{{0, 0, 10}, {0, 0, 10}, 1};
const Volume kPost = CapsuleShape{{0, -2, 10}, {0, 2, 10}, 0.5f};
const Volume kCube = BoxShape{{0, 0, 10}, Vec3(1)};
const Volume kDiamond = BoxShape{{0, 0, 10}, Vec3(1), Euler(0, 45, 0)};

TEST(Shapes, CastsFindTheFirstTouch) {
  struct Case {
    const char* Name;
    Volume Shape;
    Vec3 Origin;
    float Radius;
    float Distance;
    Vec3 Normal;
  };
  // Offsets form 3-4-5 triangles. The ray 0.6 off the ball's centre touches 0.8 before it, at 9.2.
  // For the sphere the radii add up to 2, so an offset of 1.2 gives 1.6 and 8.4. On the cap the
  // ray is 0.3 above the segment's end, giving 0.4 and 9.6. The box's edge is at x = 1, z = 9, so
  // an offset of 0.3 at radius 0.5 gives 8.6.
  const Case cases[] = {
      {"ray, ball off centre", kBall, {0.6f, 0, 0}, 0, 9.2f, {0.6f, 0, -0.8f}},
      {"sphere, ball", kBall, {1.2f, 0, 0}, 1, 8.4f, {0.6f, 0, -0.8f}},
      {"ray, capsule's side", kPost, {0, 1.5f, 0}, 0, 9.5f, {0, 0, -1}},
      {"ray, capsule's cap", kPost, {0, 2.3f, 0}, 0, 9.6f, {0, 0.6f, -0.8f}},
      {"ray, box from far away", kCube, {0.9f, 0.9f, -400}, 0, 409, {0, 0, -1}},
      {"ray, turned box", kDiamond, {1, 0, 0}, 0, 11 - std::sqrt(2.0f), glm::normalize(Vec3(1, 0, -1))},
      {"sphere, box's edge", kCube, {1.3f, 0, 0}, 0.5f, 8.6f, {0.6f, 0, -0.8f}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.Name);
    const auto contact = Cast({test.Origin, kForward, test.Radius, kInfinity}, test.Shape);
    ASSERT_TRUE(contact);
    EXPECT_NEAR(contact->Distance, test.Distance, 1e-3f);
    EXPECT_LT(glm::distance(contact->Normal, test.Normal), 1e-2f);
    // The touched point lies one radius from the sphere's centre, against the normal; for a ray it
    // is the centre itself.
    const Vec3 center = test.Origin + kForward * test.Distance;
    EXPECT_LT(glm::distance(contact->Point, center - test.Normal * test.Radius), 1e-2f);
  }
}

TEST(Shapes, CastsMissWhatIsBesideBehindBeyondOrAround) {
  EXPECT_FALSE(Cast({{1.01f, 0, 0}, kForward, 0, kInfinity}, kBall));
  // The centre passes 0.4 beyond both faces, about 0.57 from the edge between them, which is more
  // than the radius of 0.5.
  EXPECT_FALSE(Cast({{1.4f, 1.4f, 0}, kForward, 0.5f, kInfinity}, kCube)) << "a sphere rounds the corner";
  EXPECT_FALSE(Cast({kZero, -kForward, 0, kInfinity}, kCube));
  EXPECT_FALSE(Cast({kZero, kForward, 0, 8.9f}, kCube));
  EXPECT_FALSE(Cast({{0, 0, 10.5f}, kForward, 0, kInfinity}, kCube));
}

TEST(Shapes, TrianglesAreHitFromBothSidesAndOnTheirEdges) {
  const TriangleShape floor{{0, 0, 0}, {4, 0, 0}, {0, 0, 4}};
  EXPECT_NEAR(Cast({{1, 3, 1}, -kUp, 0, 10}, floor).value().Distance, 3, 1e-3f);
  EXPECT_NEAR(Cast({{1, -2, 1}, kUp, 0, 10}, floor).value().Normal.y, -1, 1e-3f);
  // The centre passes 0.6 outside the edge at x = 0, so a radius of 1 touches it from 0.8 above.
  EXPECT_NEAR(Cast({{-0.6f, 3, 1}, -kUp, 1, 10}, floor).value().Distance, 2.2f, 1e-3f);
  // The slanted edge is where x + z = 4, and this ray falls at 4.2.
  EXPECT_FALSE(Cast({{2.1f, 3, 2.1f}, -kUp, 0, 10}, floor));
}

TEST(Shapes, OverlapsEndWhereTheSurfacesPart) {
  struct Case {
    const char* Name;
    Volume Fixed;
    std::function<Volume(float)> MovedBy;
    float Parting;
  };
  // Each parting distance is the sum of both reaches along x: 0.5 + 0.25 for the capsules, √2 +
  // 0.5 for the diamond's edge and a capsule, 1 + 0.5 for ball and box. The last pair, 2√2 apart,
  // meets edge across edge, where no face direction of either box separates them.
  const Case cases[] = {
      {"crossed capsules", kPost,
       [](float x) {
         return CapsuleShape{{x, 1, 0}, {x, 1, 30}, 0.25f};
       },
       0.75f},
      {"capsule past an edge", kDiamond,
       [](float x) {
         return CapsuleShape{{x, 0, 3}, {x, 0, 12}, 0.5f};
       },
       1.914f},
      {"box and ball", kBall,
       [](float x) {
         return BoxShape{{x, 0, 10}, Vec3(0.5f)};
       },
       1.5f},
      {"boxes edge to edge", kDiamond,
       [](float x) {
         return BoxShape{{x, 0, 10}, Vec3(1), Euler(0, 0, 45)};
       },
       2.828f},
  };
  for (const Case& test : cases) {
    EXPECT_TRUE(Overlap(test.Fixed, test.MovedBy(0))) << test.Name;
    EXPECT_TRUE(Overlap(test.Fixed, test.MovedBy(test.Parting - 0.01f))) << test.Name;
    EXPECT_FALSE(Overlap(test.Fixed, test.MovedBy(test.Parting + 0.01f))) << test.Name;
  }
}

}  // namespace
}  // namespace tandemere::engine
