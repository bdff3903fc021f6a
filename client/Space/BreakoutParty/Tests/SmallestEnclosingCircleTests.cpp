/*
 * Tests MakeCircle, which finds the smallest circle around a set of points, first on figures
 * worked out by hand and then against a slow search that tries every candidate. ExpectSame
 * compares the results of both tests.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "client/Space/BreakoutParty/SmallestEnclosingCircle.h"

namespace tandemere::client {
namespace {

using namespace SmallestEnclosingCircle;

void ExpectSame(const Circle& actual, const Circle& expected) {
  EXPECT_NEAR(actual.Center.X, expected.Center.X, 1e-12);
  EXPECT_NEAR(actual.Center.Y, expected.Center.Y, 1e-12);
  EXPECT_NEAR(actual.Radius, expected.Radius, 1e-12);
}

// The smallest circle either has two of the points as its diameter or passes through three of
// them, so trying all pairs and triples finds it. Thirty points give 465 pairs and 4060 triples.
Circle ByTryingEveryPairAndTriple(const std::vector<CirclePoint>& points) {
  Circle best;
  const auto consider = [&](const Circle& circle) {
    if (circle.Contains(points) && (!best.IsValid() || circle.Radius < best.Radius)) best = circle;
  };
  for (size_t i = 0; i < points.size(); ++i) {
    // Starting at j = i pairs a point with itself, which yields the zero-radius circle that a lone
    // or repeated point needs.
    for (size_t j = i; j < points.size(); ++j) {
      consider(MakeDiameter(points[i], points[j]));
      for (size_t k = j + 1; k < points.size(); ++k) consider(MakeCircumcircle(points[i], points[j], points[k]));
    }
  }
  return best;
}

TEST(SmallestEnclosingCircleTest, EnclosesSimpleFigures) {
  // No points give the invalid radius -1. On a line only the ends count: -3 and 7 give centre 2
  // and radius 5. In the last case three points lie 5 from (11, 20), and (11, 19) is inside.
  const std::pair<std::vector<CirclePoint>, Circle> cases[] = {
      {{}, {{0, 0}, -1}},
      {{{3, 4}}, {{3, 4}, 0}},
      {{{3, 4}, {3, 4}}, {{3, 4}, 0}},
      {{{0, 0}, {6, 8}}, {{3, 4}, 5}},
      {{{1, 0}, {7, 0}, {-3, 0}}, {{2, 0}, 5}},
      {{{11, 25}, {15, 17}, {7, 17}, {11, 19}}, {{11, 20}, 5}},
  };
  for (const auto& [points, circle] : cases) ExpectSame(MakeCircle(points), circle);
  // Three points on one line have no circumcircle.
  EXPECT_FALSE(MakeCircumcircle({0, 0}, {1, 1}, {3, 3}).IsValid());
}

TEST(SmallestEnclosingCircleTest, AgreesWithAnExhaustiveSearch) {
  // The fixed seed repeats the same points on each run, so a failing trial can be run again.
  std::mt19937 random(7);
  std::normal_distribution<double> anywhere;
  // The grid brings repeated and collinear points.
  std::uniform_int_distribution<int> on_grid(0, 5);
  for (size_t trial = 0; trial < 600; ++trial) {
    // Trials 0 to 299 draw from the normal distribution, and 300 to 599 from the 36 places of the
    // grid.
    const auto coordinate = [&] { return trial < 300 ? anywhere(random) : on_grid(random); };
    // Sizes run from 1 to 30, ten times for each kind of point.
    std::vector<CirclePoint> points(1 + trial % 30);
    for (CirclePoint& point : points) point = {coordinate(), coordinate()};
    SCOPED_TRACE(trial);
    ExpectSame(MakeCircle(points), ByTryingEveryPairAndTriple(points));
  }
}

}  // namespace
}  // namespace tandemere::client
