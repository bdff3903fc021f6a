/*
 * Holds the scalar types and the routines beneath them to exact raw values, where a raw unit is
 * 1/65536, or to results in double precision within a bound. The random cases come from fixed
 * seeds, so a failure repeats on the next run. `Real` carries fixed-point results over to doubles
 * for the comparison.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>

#include "platform/lockstep/math/Button.h"
#include "platform/lockstep/math/ColorRGBA.h"
#include "platform/lockstep/math/FP.h"
#include "platform/lockstep/math/FPCurve.h"
#include "platform/lockstep/math/IntegerMath.h"
#include "platform/lockstep/math/RNG.h"
#include "platform/lockstep/math/Tests/Real.h"

namespace tandemere::lockstep {
namespace {

TEST(FP, ProductsRoundDownAndQuotientsTowardsZero) {
  // 3 raw units times a half is 1.5, which becomes 1, while -1.5 becomes -2. The quotient 65536 /
  // 60 = 1092.27 just loses its fraction on both sides of zero.
  EXPECT_EQ(FP::FromRaw(3) * 0.5_fp, FP::FromRaw(1));
  EXPECT_EQ(FP::FromRaw(-3) * 0.5_fp, FP::FromRaw(-2));
  EXPECT_EQ(FP(1) / 60, FP::FromRaw(1092));
  EXPECT_EQ(FP(-1) / 60, FP::FromRaw(-1092));
  // The raw product, 9e12 * 2^32, does not fit in 64 bits before it is scaled back, so this needs
  // a wider intermediate.
  EXPECT_EQ(FP(3'000'000) * 3'000'000 / 3'000'000, 3'000'000);
  EXPECT_EQ(FPMath::CeilToInt(0.1_fp * 60), 6);
  EXPECT_EQ(FPMath::FloorToInt(-0.5_fp), -1);
}

TEST(FP, NothingTraps) {
  EXPECT_EQ(FP(5) / 0, 0);
  EXPECT_EQ(FP::MaxValue() + FP::FromRaw(1), FP::MinValue());
  EXPECT_EQ(-FP::MinValue(), FP::MinValue());
  EXPECT_EQ(FP::MinValue() / FP::FromRaw(-1), 0);
  EXPECT_EQ(FPMath::Sqrt(-4), 0);
}

TEST(FP, ParsesDecimalsExactly) {
  // 0.1 is 6553.6 raw units and loses the fraction. The two longest fractions lie exactly on one
  // raw unit and just below it, so close that a double could not tell them apart.
  const std::pair<const char*, int64_t> cases[] = {
      {"0.1", 6553},
      {"-0.1", -6553},
      {"0.05", 3276},
      {"600", 39321600},
      {"1e-2", 655},
      {"+1.5E2", 9830400},
      {"0.00025e4", 163840},
      {"1e-30", 0},
      {"0.0000152587890625", 1},
      {"0.00001525878906249999999999", 0},
      {"140737488355327.99999", INT64_MAX},
  };
  for (const auto& [text, raw] : cases) EXPECT_EQ(FP::Parse(text), FP::FromRaw(raw)) << text;
  for (const char* text : {"", "-", ".", "1.2.3", "1e", "1 ", "abc", "+-1", "140737488355328", "1e99"}) {
    EXPECT_FALSE(FP::Parse(text)) << text;
  }
}

TEST(FP, PrintsTheShortestTextThatParsesBack) {
  EXPECT_EQ((-0.1_fp).ToString(), "-0.1");
  EXPECT_EQ((12.05_fp).ToString(), "12.05");
  for (int64_t raw = -70000; raw < 70000; ++raw) ASSERT_EQ(FP::Parse(FP::FromRaw(raw).ToString())->Raw, raw);
}

TEST(FPMath, SquareRootsAreExactlyRoundedDown) {
  std::mt19937_64 random(1);
  for (int i = 0; i < 100000; ++i) {
    // The low bit keeps the root above zero, so that `root * root - 1` can't wrap. The largest
    // root, 2^32 - 1, gives 2^64 - 1 for `root * root + 2 * root`, which just fits.
    const uint64_t root = (random() >> (32 + i % 32)) | 1;
    ASSERT_EQ(IntegerSqrt(root * root), root);
    ASSERT_EQ(IntegerSqrt(root * root - 1), root - 1);
    ASSERT_EQ(IntegerSqrt(root * root + 2 * root), root);
    const uint64_t any = random() >> i % 64;
    const auto floor = static_cast<unsigned __int128>(IntegerSqrt(any));
    ASSERT_TRUE(floor * floor <= any && (floor + 1) * (floor + 1) > any) << any;

    const auto raw = static_cast<int64_t>(random() >> (1 + i % 63));
    const Int128 result = FPMath::Sqrt(FP::FromRaw(raw)).Raw;
    ASSERT_TRUE(result * result <= Int128{raw} << 16 && (result + 1) * (result + 1) > Int128{raw} << 16) << raw;
  }
  EXPECT_EQ(IntegerSqrt(UINT64_MAX), UINT32_MAX);
}

TEST(FPMath, TrigonometryIsRoundedToTheNearestRawUnit) {
  // Half a raw unit is the rounding itself; the other hundredth is all that the sine and cosine
  // may be off before it.
  constexpr double kBound = 0.51 * kRawUnit;
  for (FP angle = -1000; angle < 1000; angle += FP::FromRaw(997)) {
    ASSERT_NEAR(Real(FPMath::Sin(angle)), std::sin(Real(angle)), kBound) << angle;
    ASSERT_NEAR(Real(FPMath::Cos(angle)), std::cos(Real(angle)), kBound) << angle;
  }
}

TEST(RNG, FollowsThePublishedSequences) {
  EXPECT_EQ(RNG::FromSeed(0), (RNG{0xE220A8397B1DCDAF, 0x6E789E6AA1B965F5}));

  // The generator's reference seeding with state 42 and stream 54.
  RNG rng{0, 54 * 2 + 1};
  rng.NextBits();
  rng.State += 42;
  rng.NextBits();
  for (const uint32_t expected : {0xA15C02B7, 0x7B47F409u, 0xBA1D3330}) EXPECT_EQ(rng.NextBits(), expected);
}

TEST(RNG, RangesReachTheirEndsAndNoFurther) {
  RNG rng = RNG::FromSeed(7);
  std::set<int64_t> exclusive, inclusive, quarters;
  for (int i = 0; i < 200; ++i) {
    exclusive.insert(rng.Next(-1, 2));
    inclusive.insert(rng.NextInclusive(0, FP::FromRaw(2)).Raw);
    // This range is 2^32 - 1 wide, more than a signed 32-bit difference can hold. The shift leaves
    // the top two bits, -2 to 1.
    quarters.insert(rng.Next(INT32_MIN, INT32_MAX) >> 30);
  }
  EXPECT_EQ(exclusive, (std::set<int64_t>{-1, 0, 1}));
  EXPECT_EQ(inclusive, (std::set<int64_t>{0, 1, 2}));
  EXPECT_EQ(quarters, (std::set<int64_t>{-2, -1, 0, 1}));

  RNG twin = rng;
  EXPECT_EQ(rng.Next(5, 5), 5);
  twin.NextBits();
  EXPECT_EQ(rng, twin);
}

TEST(Button, StampsEachEdgeOnce) {
  Button button;
  std::string seen;
  int32_t tick = 0;
  // Still held on the third tick, the button doesn't count as pressed again; after the release,
  // the sixth tick is a new press.
  for (const bool down : {false, true, true, false, false, true}) {
    button.Update(++tick, Button::FromState(down).IsDown());
    EXPECT_EQ(button.IsDown(), down);
    seen += button.WasPressed() ? 'P' : '-';
  }
  EXPECT_EQ(seen, "-P---P");
}

TEST(FPCurve, JoinsItsKeysAndHoldsItsEnds) {
  // The keys are given out of order. At 1.25 the value is 2 + 0.25 * 4 = 3, and at 2.5 it is 6 -
  // 0.5 * 6 = 3.
  const FPCurve curve({{3, 0}, {1, 2}, {2, 6}});
  const std::pair<FP, FP> cases[] = {{0, 2}, {1, 2}, {1.25_fp, 3}, {2, 6}, {2.5_fp, 3}, {9, 0}};
  for (const auto& [time, value] : cases) EXPECT_EQ(curve.Evaluate(time), value) << time;
  EXPECT_EQ(FPCurve().Evaluate(1), 0);
}

TEST(ColorRGBA, ParsesHexText) {
  EXPECT_EQ(ColorRGBA::Parse("#ff8001"), (ColorRGBA{255, 128, 1, 255}));
  EXPECT_EQ(ColorRGBA::Parse("#01020304"), (ColorRGBA{1, 2, 3, 4}));
  for (const char* text : {"", "ff80011", "#ff80", "#ff80zz"}) EXPECT_FALSE(ColorRGBA::Parse(text)) << text;
}

}  // namespace
}  // namespace tandemere::lockstep
