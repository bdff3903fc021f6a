#pragma once

#include "platform/lockstep/math/FP.h"
#include "platform/lockstep/math/FPMath.h"
#include "platform/lockstep/math/FPVector2.h"

namespace tandemere::lockstep {

/// A fixed-point vector in space: x right, y up, z forward.
struct FPVector3 {
  FP X;
  FP Y;
  FP Z;

  static constexpr FPVector3 Zero() { return {}; }
  static constexpr FPVector3 One() { return {1, 1, 1}; }
  static constexpr FPVector3 Right() { return {1, 0, 0}; }
  static constexpr FPVector3 Up() { return {0, 1, 0}; }
  static constexpr FPVector3 Down() { return {0, -1, 0}; }
  static constexpr FPVector3 Forward() { return {0, 0, 1}; }
  /// A ground-plane vector in space: (`X`, 0, `Y`).
  static constexpr FPVector3 FromXZ(FPVector2 ground) { return {ground.X, 0, ground.Y}; }

  static constexpr FP Dot(const FPVector3& a, const FPVector3& b) {
    return FP::FromProduct(FP::WideProduct(a.X, b.X) + FP::WideProduct(a.Y, b.Y) + FP::WideProduct(a.Z, b.Z));
  }
  static constexpr FPVector3 Cross(const FPVector3& a, const FPVector3& b) {
    return {FP::FromProduct(FP::WideProduct(a.Y, b.Z) - FP::WideProduct(a.Z, b.Y)),
            FP::FromProduct(FP::WideProduct(a.Z, b.X) - FP::WideProduct(a.X, b.Z)),
            FP::FromProduct(FP::WideProduct(a.X, b.Y) - FP::WideProduct(a.Y, b.X))};
  }
  static constexpr FPVector3 Min(const FPVector3& a, const FPVector3& b) {
    return {FPMath::Min(a.X, b.X), FPMath::Min(a.Y, b.Y), FPMath::Min(a.Z, b.Z)};
  }
  static constexpr FPVector3 Max(const FPVector3& a, const FPVector3& b) {
    return {FPMath::Max(a.X, b.X), FPMath::Max(a.Y, b.Y), FPMath::Max(a.Z, b.Z)};
  }
  /// `t` is clamped to [0, 1].
  static constexpr FPVector3 Lerp(const FPVector3& from, const FPVector3& to, FP t) {
    return from + (to - from) * FPMath::Clamp01(t);
  }
  static FP Distance(const FPVector3& a, const FPVector3& b) { return (a - b).Magnitude(); }

  /// The part of `vector` along `axis`, which may have any length; zero for a zero axis.
  static FPVector3 Project(const FPVector3& vector, const FPVector3& axis);
  /// `vector` without its part along `normal`.
  static FPVector3 ProjectOnPlane(const FPVector3& vector, const FPVector3& normal) {
    return vector - Project(vector, normal);
  }
  /// The turn about `axis` from one direction to another, in degrees in (-180, 180]. About the up axis it is positive
  /// clockwise from above. Accurate for tiny angles; 0 when a direction is zero or lies along the axis.
  static FP SignedAngle(const FPVector3& from, const FPVector3& to, const FPVector3& axis);

  /// The shadow on the ground plane.
  constexpr FPVector2 XZ() const { return {X, Z}; }
  constexpr FPVector3 Abs() const { return {FPMath::Abs(X), FPMath::Abs(Y), FPMath::Abs(Z)}; }
  constexpr FP SqrMagnitude() const { return Dot(*this, *this); }
  /// Accurate for the shortest vectors too, whose `SqrMagnitude` is 0.
  FP Magnitude() const;
  /// The unit vector of the same direction; zero stays zero.
  FPVector3 Normalized() const;

  friend constexpr bool operator==(const FPVector3&, const FPVector3&) = default;
  friend constexpr FPVector3 operator+(const FPVector3& a, const FPVector3& b) {
    return {a.X + b.X, a.Y + b.Y, a.Z + b.Z};
  }
  friend constexpr FPVector3 operator-(const FPVector3& a, const FPVector3& b) {
    return {a.X - b.X, a.Y - b.Y, a.Z - b.Z};
  }
  friend constexpr FPVector3 operator-(const FPVector3& v) { return {-v.X, -v.Y, -v.Z}; }
  friend constexpr FPVector3 operator*(const FPVector3& v, FP scale) { return {v.X * scale, v.Y * scale, v.Z * scale}; }
  friend constexpr FPVector3 operator*(FP scale, const FPVector3& v) { return v * scale; }
  friend constexpr FPVector3 operator/(const FPVector3& v, FP divisor) {
    return {v.X / divisor, v.Y / divisor, v.Z / divisor};
  }

  constexpr FPVector3& operator+=(const FPVector3& other) { return *this = *this + other; }
  constexpr FPVector3& operator-=(const FPVector3& other) { return *this = *this - other; }
  constexpr FPVector3& operator*=(FP scale) { return *this = *this * scale; }
};

std::ostream& operator<<(std::ostream& stream, const FPVector3& vector);

}  // namespace tandemere::lockstep
