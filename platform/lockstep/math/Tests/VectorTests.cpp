/*
 * Checks vectors, quaternions and bases against the same geometry worked out in double precision,
 * with most bounds in raw units. `TurnedByEuler` is the yardstick for Euler rotations: it turns a
 * vector about one axis after another, so it shares no quaternion arithmetic with what it checks.
 * Special directions, such as zero vectors and the vertical, stand beside the random ones.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/lockstep/math/FPQuaternion.h"
#include "platform/lockstep/math/RNG.h"
#include "platform/lockstep/math/Tests/Real.h"

namespace tandemere::lockstep {
namespace {

constexpr double kDegree = std::numbers::pi / 180;

/// Turns `vector` about z, then x, then y, in double precision.
FPVector3 TurnedByEuler(const FPVector3& vector, const FPVector3& degrees) {
  double x = Real(vector.X), y = Real(vector.Y), z = Real(vector.Z);
  const auto turn = [](double& a, double& b, FP angle) {
    const double sine = std::sin(Real(angle) * kDegree), cosine = std::cos(Real(angle) * kDegree);
    // The pair holds both results before either is assigned; otherwise `b` would be worked out
    // from the new `a`.
    std::tie(a, b) = std::pair(a * cosine - b * sine, a * sine + b * cosine);
  };
  turn(x, y, degrees.Z);
  turn(y, z, degrees.X);
  turn(z, x, degrees.Y);
  return {Fixed(x), Fixed(y), Fixed(z)};
}

TEST(FPVector3, LengthsAndDirectionsHoldAtEveryScale) {
  RNG rng = RNG::FromSeed(1);
  for (const FP reach : {FP::FromRaw(20), 0.01_fp, FP(1), FP(5000), FP(100'000'000)}) {
    for (int i = 0; i < 2000; ++i) {
      const FPVector3 vector = RandomVector(rng, reach);
      const double length = RealDistance(vector, {});
      if (length == 0) continue;
      // One raw unit allows for rounding down, and the relative part for long vectors, whose
      // length is good to about 30 bits.
      ASSERT_NEAR(Real(vector.Magnitude()), length, kRawUnit + length * 1e-8) << vector;
      ASSERT_NEAR(Real(vector.Normalized().Y), Real(vector.Y) / length, 0.51 * kRawUnit) << vector;
    }
  }
  EXPECT_EQ((FPVector3{0, -9.81_fp, 0}.Normalized()), FPVector3::Down());
  for (int bits = 0; bits < 62; ++bits) {
    const FP along = FP::FromRaw((int64_t{1} << bits) + bits);
    ASSERT_EQ((FPVector3{0, 0, -along}.Normalized()), -FPVector3::Forward()) << bits;
    // Beside a long one, a component of one raw unit is lost as the vector is scaled.
    if (bits > 40) {
      ASSERT_EQ((FPVector3{along, FP::FromRaw(1), 0}.Normalized()), FPVector3::Right()) << bits;
    }
  }
  EXPECT_EQ(FPVector3::Zero().Normalized(), FPVector3::Zero());
  EXPECT_EQ((FPVector2{FP::FromRaw(393), FP::FromRaw(524)}.Magnitude()), FP::FromRaw(655));
  EXPECT_EQ(FPVector3::ProjectOnPlane({1, 2, 3}, {0, 5, 0}), (FPVector3{1, 0, 3}));
  EXPECT_EQ(FPVector3::Project({1, 2, 3}, {}), FPVector3::Zero());
}

TEST(FPVector3, SignedAnglesAreClockwiseFromAboveAndAccurateWhenTiny) {
  for (const double degrees : {0.0, 0.002, -0.05, 1.0, 90.0, -135.0, 179.9}) {
    const FPVector3 to{Fixed(std::sin(degrees * kDegree)), 0.3_fp, Fixed(std::cos(degrees * kDegree))};
    // Taken from the rounded vector and not from `degrees`: the sine of 0.002 degrees is about
    // 2.29 raw units and is stored as 2, which makes an angle near 0.00175 degrees.
    const double expected = std::atan2(Real(to.X), Real(to.Z)) / kDegree;
    EXPECT_NEAR(Real(FPVector3::SignedAngle(FPVector3::Forward(), to, FPVector3::Up())), expected, kRawUnit);
  }
  EXPECT_EQ(FPVector3::SignedAngle({}, FPVector3::Right(), FPVector3::Up()), 0);
}

TEST(FPQuaternion, EulerAnglesGoBothWays) {
  RNG rng = RNG::FromSeed(2);
  for (int i = 0; i < 5000; ++i) {
    FPVector3 degrees = RandomVector(rng, 400);
    // At a pitch of 90 or -90 degrees the turns about y and z share an axis, so many triples of
    // angles describe one rotation.
    if (i % 10 == 0) degrees.X = i % 20 == 0 ? 90 : -90;
    const FPVector3 vector = RandomVector(rng, 1).Normalized();
    const FPQuaternion rotation = FPQuaternion::Euler(degrees);
    const FPVector3 expected = TurnedByEuler(vector, degrees);
    ASSERT_LT(RealDistance(rotation * vector, expected), 8 * kRawUnit) << degrees;
    // For that reason the angles themselves aren't compared, but what they do to a vector.
    ASSERT_LT(RealDistance(TurnedByEuler(vector, rotation.AsEuler()), expected), 12 * kRawUnit) << degrees;
  }
  // Away from those pitches the angles can be compared directly; 200 degrees comes back as -160.
  EXPECT_LT(RealDistance(FPQuaternion::Euler(10, 200, -30).AsEuler(), {10, -160, -30}), 0.005);
  EXPECT_EQ(FPQuaternion::Identity().AsEuler(), FPVector3::Zero());
}

TEST(FPQuaternion, ProductsApplyTheRightHandRotationFirst) {
  // `Euler` turns about z, then x, then y, so the product equals Euler(25, 70, 40) if its
  // right-hand factor acts first.
  const FPQuaternion both = FPQuaternion::Euler(0, 70, 0) * FPQuaternion::Euler(25, 0, 40);
  EXPECT_LT(RealDistance(both.AsEuler(), {25, 70, 40}), 0.005);
}

TEST(FPQuaternion, LookRotationFacesTheTargetWithoutRoll) {
  RNG rng = RNG::FromSeed(3);
  // Straight up and down leave the heading open, and the last of these targets is only just off
  // the vertical.
  std::vector<FPVector3> targets = {FPVector3::Up(), FPVector3::Down(), -FPVector3::Forward(), {0.001_fp, 5, 0}};
  while (targets.size() < 2000) targets.push_back(RandomVector(rng, 10));
  for (const FPVector3& target : targets) {
    const FPBasis basis = FPBasis::Of(FPQuaternion::LookRotation(target));
    ASSERT_LT(RealDistance(basis.Forward, target.Normalized()), 8 * kRawUnit) << target;
    // A level right axis means no roll, and the up axis, which may not point below the horizon,
    // rules out hanging upside down.
    ASSERT_NEAR(Real(basis.Right.Y), 0, 8 * kRawUnit) << target;
    ASSERT_GT(Real(basis.Up.Y), -8 * kRawUnit) << target;
  }
  EXPECT_EQ(FPQuaternion::LookRotation({}), FPQuaternion::Identity());
}

TEST(FPBasis, SingleAxesMatchTheWholeBasisBitForBit) {
  RNG rng = RNG::FromSeed(5);
  // The zero quaternion and one that isn't of unit length show that the agreement doesn't rest on
  // normalized input.
  std::vector<FPQuaternion> rotations = {FPQuaternion::Identity(), FPQuaternion{0, 0, 0, 0}, {1, 2, 3, 4}};
  while (rotations.size() < 1000) rotations.push_back(FPQuaternion::Euler(RandomVector(rng, 400)));
  for (const FPQuaternion& rotation : rotations) {
    const FPBasis basis = FPBasis::Of(rotation);
    ASSERT_EQ(FPBasis::RightOf(rotation), basis.Right) << rotation;
    ASSERT_EQ(FPBasis::UpOf(rotation), basis.Up) << rotation;
    ASSERT_EQ(FPBasis::ForwardOf(rotation), basis.Forward) << rotation;
    ASSERT_EQ(rotation * FPVector3::Up(), basis.Up) << rotation;
    ASSERT_EQ(rotation * FPVector3::Zero(), FPVector3::Zero()) << rotation;
  }
}

}  // namespace
}  // namespace tandemere::lockstep
