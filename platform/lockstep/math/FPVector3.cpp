#include "platform/lockstep/math/FPVector3.h"

#include <ostream>

#include "platform/lockstep/math/IntegerMath.h"

namespace tandemere::lockstep {
namespace {

using Integers = std::array<int64_t, 3>;

Integers RawOf(const FPVector3& vector) { return {vector.X.Raw, vector.Y.Raw, vector.Z.Raw}; }

/// For vectors of at most 30 bits.
Integers ExactCross(const Integers& a, const Integers& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
int64_t ExactDot(const Integers& a, const Integers& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

}  // namespace

FP FPVector2::Magnitude() const { return FP::FromRaw(IntegerLength<2>({X.Raw, Y.Raw})); }

FPVector2 FPVector2::Normalized() const {
  const auto [x, y] = UnitVector<2>({X.Raw, Y.Raw});
  return {x, y};
}

std::ostream& operator<<(std::ostream& stream, FPVector2 vector) {
  return stream << '(' << vector.X << ", " << vector.Y << ')';
}

FP FPVector3::Magnitude() const { return FP::FromRaw(IntegerLength(RawOf(*this))); }

FPVector3 FPVector3::Normalized() const {
  const auto [x, y, z] = UnitVector(RawOf(*this));
  return {x, y, z};
}

FPVector3 FPVector3::Project(const FPVector3& vector, const FPVector3& axis) {
  const FPVector3 unit = axis.SqrMagnitude() == 1 ? axis : axis.Normalized();
  return unit * Dot(vector, unit);
}

FP FPVector3::SignedAngle(const FPVector3& from, const FPVector3& to, const FPVector3& axis) {
  // What the rest gives for any direction that hasn't moved, as between ticks of a character that isn't turning.
  if (from == to) return 0;
  // Crossing with the axis flattens both directions into its plane and turns them alike, which keeps their angle.
  const Integers pole = ScaleTo30Bits(RawOf(axis));
  const Integers a = ScaleTo30Bits(ExactCross(pole, ScaleTo30Bits(RawOf(from))));
  const Integers b = ScaleTo30Bits(ExactCross(pole, ScaleTo30Bits(RawOf(to))));
  const Integers cross = ExactCross(a, b);
  const int64_t sine = IntegerLength(cross);
  return Atan2Degrees(ExactDot(ScaleTo30Bits(cross), pole) < 0 ? -sine : sine, ExactDot(a, b));
}

std::ostream& operator<<(std::ostream& stream, const FPVector3& vector) {
  return stream << '(' << vector.X << ", " << vector.Y << ", " << vector.Z << ')';
}

}  // namespace tandemere::lockstep
