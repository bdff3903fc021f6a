/*
 * Converts rotations between quaternions, Euler angles and axis bases in fixed point, and combines
 * and applies them. Sums of products keep their full width and are rounded once per component.
 * Building from directions goes through a basis: `LookRotation` makes three perpendicular axes and
 * `FromBasis` turns them into a unit quaternion. Turning a vector goes the other way, from
 * quaternion to basis. The basis formulas take unit length for granted and multiplying doesn't
 * restore it, so long chains of products may need `Normalized`.
 */
#include "platform/lockstep/math/FPQuaternion.h"

#include <ostream>

#include "platform/lockstep/math/IntegerMath.h"

namespace tandemere::lockstep {
namespace {

constexpr FP::Product Wide(FP a, FP b) { return FP::WideProduct(a, b); }

/// Rounding to the nearest keeps chains of rotations from drifting one way.
constexpr FP Rounded(FP::Product product) { return FP::FromProduct(product + FP::kRawOne / 2); }

FPQuaternion UnitQuaternion(const std::array<int64_t, 4>& components) {
  const auto [x, y, z, w] = UnitVector(components);
  return {x, y, z, w};
}

FPQuaternion FromBasis(const FPBasis& basis) {
  const auto& [right, up, forward] = basis;
  // Each row is the quaternion times one of its own components. The row of the largest is the most precise.
  const std::array<std::array<FP, 4>, 4> rows = {{
      {1 + right.X - up.Y - forward.Z, right.Y + up.X, forward.X + right.Z, up.Z - forward.Y},
      {right.Y + up.X, 1 - right.X + up.Y - forward.Z, up.Z + forward.Y, forward.X - right.Z},
      {forward.X + right.Z, up.Z + forward.Y, 1 - right.X - up.Y + forward.Z, right.Y - up.X},
      {up.Z - forward.Y, forward.X - right.Z, right.Y - up.X, 1 + right.X + up.Y + forward.Z},
  }};
  // The four diagonal entries always add up to 4, so the largest is at least 1 and the chosen row
  // is never all zeros. Without a turn the last entry is 4, giving (0, 0, 0, 1). After a half turn
  // about y the last row is all zeros, but the second holds the 4.
  size_t best = 3;
  for (size_t i = 0; i < 3; ++i) {
    if (rows[i][i] > rows[best][best]) best = i;
  }
  const auto [x, y, z, w] = rows[best];
  return UnitQuaternion({x.Raw, y.Raw, z.Raw, w.Raw});
}

// Corrects by a single turn, enough for angles within 540 degrees of zero: 270 becomes -90.
FP WrapDegrees(FP degrees) {
  if (degrees > 180) return degrees - 360;
  return degrees < -180 ? degrees + 360 : degrees;
}

}  // namespace

FPQuaternion FPQuaternion::Euler(const FPVector3& degrees) {
  const Turn x = Turn::FromHalfOfDegrees(degrees.X);
  const Turn y = Turn::FromHalfOfDegrees(degrees.Y);
  const Turn z = Turn::FromHalfOfDegrees(degrees.Z);
  const Int128 sx = x.FineSin(), cx = x.FineCos();
  const Int128 sy = y.FineSin(), cy = y.FineCos();
  const Int128 sz = z.FineSin(), cz = z.FineCos();
  // A product of three fine factors has 3 * kFineBits fractional bits. Shifting only the finished
  // sum rounds each component once.
  const auto narrow = [](Int128 value) { return FP::FromRaw(RoundedShift(value, 3 * kFineBits - FP::kFractionBits)); };
  return {narrow(cy * sx * cz + sy * cx * sz), narrow(sy * cx * cz - cy * sx * sz), narrow(cy * cx * sz - sy * sx * cz),
          narrow(cy * cx * cz + sy * sx * sz)};
}

FPQuaternion FPQuaternion::LookRotation(const FPVector3& forward, const FPVector3& up) {
  const FPVector3 ahead = forward.Normalized();
  if (ahead == FPVector3::Zero()) return {};
  // Lengthening one factor keeps the bits of a short cross product, when looking nearly along `up`.
  const auto across = [&](const FPVector3& hint) { return FPVector3::Cross(hint * FP::kRawOne, ahead).Normalized(); };
  FPVector3 right = across(up.Normalized());
  // The cross product vanishes when `up` is zero or lies along `ahead`. World up is the next hint;
  // if that fails too, `ahead` is vertical and the right axis is perpendicular to it.
  if (right == FPVector3::Zero()) right = across(FPVector3::Up());
  if (right == FPVector3::Zero()) right = FPVector3::Right();
  return FromBasis({right, FPVector3::Cross(ahead, right), ahead});
}

FPVector3 FPQuaternion::AsEuler() const {
  // Only ratios matter from here on, so the quaternion needn't have unit length.
  const auto [x, y, z, w] = ScaleTo30Bits<4>({X.Raw, Y.Raw, Z.Raw, W.Raw});
  // (w + x, y - z) points at half of yaw - roll and (w - x, y + z) at half of yaw + roll; their lengths give the pitch.
  // Unlike an arc sine of the matrix, this stays accurate next to the poles.
  const int64_t difference_length = IntegerLength<2>({w + x, y - z});
  const int64_t sum_length = IntegerLength<2>({w - x, y + z});
  if (difference_length == 0 && sum_length == 0) return {};
  const FP half_difference = Atan2Degrees(y - z, w + x);
  const FP half_sum = Atan2Degrees(y + z, w - x);

  // Near a pole one length all but vanishes and its angle is mostly rounding error. Only the
  // difference or the sum of yaw and roll is still known, so roll becomes 0 and yaw takes the
  // whole. This sets in about 0.007 degrees from the pole.
  constexpr int64_t kPoleRatio = 16384;
  if (sum_length * kPoleRatio < difference_length) return {90, WrapDegrees(2 * half_difference), 0};
  if (difference_length * kPoleRatio < sum_length) return {-90, WrapDegrees(2 * half_sum), 0};
  // Equal lengths give an arc tangent of 45 and so a level pitch: 2 * 45 - 90 = 0.
  return {2 * Atan2Degrees(difference_length, sum_length) - 90, WrapDegrees(half_sum + half_difference),
          WrapDegrees(half_sum - half_difference)};
}

FPQuaternion FPQuaternion::Normalized() const {
  if (*this == FPQuaternion{0, 0, 0, 0}) return {};
  return UnitQuaternion({X.Raw, Y.Raw, Z.Raw, W.Raw});
}

FPQuaternion operator*(const FPQuaternion& a, const FPQuaternion& b) {
  return {Rounded(Wide(a.W, b.X) + Wide(a.X, b.W) + Wide(a.Y, b.Z) - Wide(a.Z, b.Y)),
          Rounded(Wide(a.W, b.Y) + Wide(a.Y, b.W) + Wide(a.Z, b.X) - Wide(a.X, b.Z)),
          Rounded(Wide(a.W, b.Z) + Wide(a.Z, b.W) + Wide(a.X, b.Y) - Wide(a.Y, b.X)),
          Rounded(Wide(a.W, b.W) - Wide(a.X, b.X) - Wide(a.Y, b.Y) - Wide(a.Z, b.Z))};
}

FPVector3 operator*(const FPQuaternion& rotation, const FPVector3& vector) {
  // Exactly what the basis would give, without building it.
  if (vector == FPVector3::Zero()) return vector;
  return FPBasis::Of(rotation).ToWorld(vector);
}

// Doubling comes before rounding, so it doesn't double the error. A quarter turn about y has y and
// w near 0.7071, which makes forward (1, 0, 0) and right (0, 0, -1).
FPBasis FPBasis::Of(const FPQuaternion& rotation) {
  const auto& [x, y, z, w] = rotation;
  const FP::Product xx = Wide(x, x), yy = Wide(y, y), zz = Wide(z, z);
  const FP::Product xy = Wide(x, y), xz = Wide(x, z), yz = Wide(y, z);
  const FP::Product wx = Wide(w, x), wy = Wide(w, y), wz = Wide(w, z);
  const auto twice = [](FP::Product product) { return Rounded(2 * product); };
  return {{1 - twice(yy + zz), twice(xy + wz), twice(xz - wy)},
          {twice(xy - wz), 1 - twice(xx + zz), twice(yz + wx)},
          {twice(xz + wy), twice(yz - wx), 1 - twice(xx + yy)}};
}

// The single-axis methods repeat the formulas of `Of` with the same rounding; a change to one has
// to be made in both, or their results part.
FPVector3 FPBasis::RightOf(const FPQuaternion& rotation) {
  const auto& [x, y, z, w] = rotation;
  const auto twice = [](FP::Product product) { return Rounded(2 * product); };
  return {1 - twice(Wide(y, y) + Wide(z, z)), twice(Wide(x, y) + Wide(w, z)), twice(Wide(x, z) - Wide(w, y))};
}

FPVector3 FPBasis::UpOf(const FPQuaternion& rotation) {
  const auto& [x, y, z, w] = rotation;
  const auto twice = [](FP::Product product) { return Rounded(2 * product); };
  return {twice(Wide(x, y) - Wide(w, z)), 1 - twice(Wide(x, x) + Wide(z, z)), twice(Wide(y, z) + Wide(w, x))};
}

FPVector3 FPBasis::ForwardOf(const FPQuaternion& rotation) {
  const auto& [x, y, z, w] = rotation;
  const auto twice = [](FP::Product product) { return Rounded(2 * product); };
  return {twice(Wide(x, z) + Wide(w, y)), twice(Wide(y, z) - Wide(w, x)), 1 - twice(Wide(x, x) + Wide(y, y))};
}

std::ostream& operator<<(std::ostream& stream, const FPQuaternion& rotation) {
  return stream << '(' << rotation.X << ", " << rotation.Y << ", " << rotation.Z << ", " << rotation.W << ')';
}

}  // namespace tandemere::lockstep
