/*
 * Checks the geometry below the physics system: nearest points, sweeps, overlaps and the search
 * tree for bounds. Some tests compare against tables worked out by hand from the small solids
 * declared first. Others draw random input from a fixed seed and compare the quick answer with a
 * slow, plain one. Those also count their hits, so that they can't pass by finding nothing.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/lockstep/physics/Tests/Shapes.h"
#include "platform/lockstep/physics/geometry/Scenery.h"
#include "platform/lockstep/physics/geometry/Solid.h"

namespace tandemere::lockstep::geometry {
namespace {

const Box kBox{{}, {}, {2, 1, 3}};
// The order of the corners makes +Y the front: (0, 0, 4) x (4, 0, 0) = (0, 16, 0). The long side
// lies on x + z = 4.
const Triangle kTriangle = Triangle::Make({0, 0, 0}, {0, 0, 4}, {4, 0, 0}).value();

// Its corners are 1 from the middle, two of them on the x axis, and its flat sides across z are at
// 0.866. The top is at 0.5.
Prism Hexagon() { return {{}, {}, UnitHexagon(), 0.5_fp}; }
FPBasis Turned(FP x, FP y, FP z) { return FPBasis::Of(FPQuaternion::Euler(x, y, z)); }

TEST(Solid, FindsTheNearestFaceEdgeOrCorner) {
  struct Case {
    Solid Shape;
    FPVector3 Point;
    double Distance;
    FPVector3 Outward;
    // False when the nearest feature is an edge or a corner.
    bool OnFace;
  };
  // Distances are negative inside. For the box at {5, 5, 0}, the point is 3 past the side and 4
  // past the top, which gives 5 along {3, 4, 0}. The quarter turn brings the half size of 3 onto
  // x, so a box at 10 ends at 13 and the point at 14 is 1 away. In the middle of a sphere no
  // direction is nearest, and up is expected.
  const Case cases[] = {
      {Sphere{{1, 0, 0}, 2}, {1, 3, 4}, 3, {0, 3, 4}, true},
      {Sphere{{}, 2}, {}, -2, {0, 1, 0}, true},
      {kBox, {1, 3, 1}, 2, {0, 1, 0}, true},
      {kBox, {-1.75_fp, 0, 0}, -0.25, {-1, 0, 0}, true},
      {kBox, {5, 5, 0}, 5, {3, 4, 0}, false},
      {kBox, {-3, -3, -5}, 3, {-1, -2, -2}, false},
      {Box{{10, 0, 0}, Turned(0, 90, 0), {2, 1, 3}}, {14, 0, 0}, 1, {1, 0, 0}, true},
      {Hexagon(), {0.25_fp, -2, 0}, 1.5, {0, -1, 0}, true},
      {Hexagon(), {0, 0, 2}, 1.134, {0, 0, 1}, true},
      {Hexagon(), {0, 0, 0.766_fp}, -0.1, {0, 0, 1}, true},
      {Hexagon(), {3, 0, 0}, 2, {1, 0, 0}, false},
      {Hexagon(), {0, 4.5_fp, 3.866_fp}, 5, {0, 4, 3}, false},
      {kTriangle, {1, 2, 1}, 2, {0, 1, 0}, true},
      {kTriangle, {-3, 4, 1}, 5, {-3, 4, 0}, false},
      {kTriangle, {7, 0, -4}, 5, {3, 0, -4}, false},
  };
  for (const auto& [shape, point, distance, outward, on_face] : cases) {
    SCOPED_TRACE(point);
    const Proximity nearest = Nearest(shape, point);
    EXPECT_NEAR(Real(nearest.Distance), distance, 1e-3);
    EXPECT_LT(RealDistance(nearest.Normal, outward.Normalized()), 1e-3);
    EXPECT_EQ(nearest.OnFace, on_face);
  }
}

TEST(Solid, SweepsAgreeWithWalkingThePath) {
  RNG rng = RNG::FromSeed(1);
  const Solid solids[] = {Sphere{{}, 1}, Box{{}, Turned(20, 40, 60), {2, 0.1_fp, 1}},
                          Prism{{}, Turned(70, 10, 0), UnitHexagon(), 0.25_fp}, kTriangle};
  int hits = 0;
  for (int i = 0; i < 2000; ++i) {
    const Solid& solid = solids[i % 4];
    const FPVector3 start = RandomVector(rng, 4);
    const Path path = Path::Along(start, RandomVector(rng, 3) - start, rng.Next(0.1_fp, 1));
    // A triangle is open from its back, so a start there has no gap to measure.
    if (IsBehind(solid, start)) continue;

    const std::optional<Impact> impact = Sweep(solid, path);
    const auto gap_at = [&](FP distance) { return Real(Nearest(solid, path.At(distance)).Distance - path.Radius); };
    // Up to the impact, or the end of a miss, the moving sphere may not sink into the solid. This
    // catches impacts that are reported late or not at all.
    for (FP distance = 0; distance < (impact ? impact->Distance : path.Length); distance += 0.05_fp) {
      ASSERT_GT(gap_at(distance), -1e-3) << i;
    }
    if (!impact) continue;
    ++hits;
    // At the impact the sphere has to touch, which catches impacts that are reported too early.
    ASSERT_LT(gap_at(impact->Distance), 1e-3) << i;
    ASSERT_TRUE(path.Bounds().Overlaps(BoundsOf(solid))) << i;
  }
  EXPECT_GT(hits, 400);
}

TEST(Solid, LinesFindNoCrackBetweenTrianglesAndPassTheirBacks) {
  const FPVector3 a{-31.3_fp, 1, -17.7_fp}, b{40.1_fp, 7.3_fp, 29.9_fp};
  // The two triangles share the side from a to b. Rounding may give a point on it to either of
  // them, but never to neither.
  const Triangle left = Triangle::Make(a, {-30, 2, 30}, b).value(), right = Triangle::Make(a, b, {40, 0, -20}).value();
  for (FP t = 0.01_fp; t < 1; t += 0.001_fp) {
    const FPVector3 on_seam = FPVector3::Lerp(a, b, t);
    const Path down = Path::Along(on_seam + FPVector3{0, 80, 0}, {0, -100, 0}, 0);
    const std::optional<Impact> impact = Sweep(left, down) ? Sweep(left, down) : Sweep(right, down);
    ASSERT_TRUE(impact) << t;
    ASSERT_NEAR(Real(impact->Distance), 80, 2e-3);
    ASSERT_GT(impact->Normal.Y, 0.9_fp);
  }
  EXPECT_FALSE(Sweep(kTriangle, Path::Along({1, -1, 1}, {0, 2, 0}, 0)));
}

TEST(Solid, RefusesOutlinesAndTrianglesWithoutAnInside) {
  // In turn: too few corners, corners on one line, a repeated corner, and a dent at {1, 1}.
  const std::vector<FPVector2> outlines[] = {
      {{0, 0}, {1, 0}}, {{0, 0}, {1, 0}, {2, 0}}, {{0, 0}, {1, 0}, {1, 0}, {0, 1}}, {{0, 0}, {4, 0}, {1, 1}, {0, 4}}};
  for (const auto& points : outlines) EXPECT_FALSE(MakeOutline(points));
  // This runs the other way round than the "Tile" outline of the physics tests; both directions
  // are accepted.
  EXPECT_TRUE(MakeOutline(std::vector<FPVector2>{{0, 0}, {0, 1}, {1, 0}}));
  EXPECT_FALSE(Triangle::Make({0, 0, 0}, {1, 1, 1}, {2, 2, 2}));
}

TEST(Overlap, TellsFlatSidedSolidsApartWhereTheirBoundsCannot) {
  const auto overlaps = [](const Solid& solid, const Box& probe) {
    return Overlap(solid, probe, probe.Center).has_value();
  };
  // Two beams that cross edge to edge, so that no face separates them.
  const Box beam{{}, Turned(45, 0, 0), {5, 1, 1}};
  EXPECT_TRUE(overlaps(beam, {{0, 2.8_fp, 0}, Turned(0, 0, 45), {1, 1, 5}}));
  EXPECT_FALSE(overlaps(beam, {{0, 2.86_fp, 0}, Turned(0, 0, 45), {1, 1, 5}}));
  // The probe's corner at (0.6, 0.4) is inside the slanted side, and the one at (0.9, 0.4) below
  // is outside, though the bounds overlap both times.
  EXPECT_TRUE(overlaps(Hexagon(), {{1.6_fp, 0, 1.4_fp}, {}, FPVector3::One()}));
  EXPECT_FALSE(overlaps(Hexagon(), {{1.9_fp, 0, 1.4_fp}, {}, FPVector3::One()}));
  EXPECT_TRUE(overlaps(kTriangle, {{2.9_fp, 0, 2.9_fp}, {}, FPVector3::One()}));
  EXPECT_FALSE(overlaps(kTriangle, {{3.1_fp, 0, 3.1_fp}, {}, FPVector3::One()}));
  EXPECT_TRUE(overlaps(Sphere{{2.6_fp, 1.6_fp, 0}, 1}, kBox));
  EXPECT_FALSE(overlaps(Sphere{{2.8_fp, 1.8_fp, 0}, 1}, kBox));
}

TEST(BoundsTree, FindsWhatAPlainSearchFinds) {
  RNG rng = RNG::FromSeed(2);
  std::vector<BoundsTree::Item> items;
  for (uint32_t id = 0; id < 301; ++id) {
    items.push_back({Aabb::Around(RandomVector(rng, 20), rng.Next(0, FP(4))), 1U << id % 3, id});
  }
  BoundsTree tree;
  tree.Build(items);
  size_t total = 0;
  for (int i = 0; i < 200; ++i) {
    const Aabb bounds = Aabb::Around(RandomVector(rng, 20), 3);
    // Multisets also reveal an id that the tree reports twice.
    std::multiset<uint32_t> expected, found;
    for (const BoundsTree::Item& item : items) {
      if (item.Mask != 2 && item.Bounds.Overlaps(bounds)) expected.insert(item.Id);
    }
    // The masks are 1, 2 and 4 in turn, and 5 selects the first and the last, just as the plain
    // search skips 2.
    tree.Search(bounds, 5, [&](uint32_t id) { found.insert(id); });
    ASSERT_EQ(found, expected);
    total += found.size();
  }
  EXPECT_GT(total, 200U);
}

}  // namespace
}  // namespace tandemere::lockstep::geometry
