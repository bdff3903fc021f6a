#pragma once

#include "platform/lockstep/math/FP.h"

namespace tandemere::lockstep {

/// A fixed-point vector in a plane. On the ground plane `X` is world x and `Y` is world z.
struct FPVector2 {
  FP X;
  FP Y;

  static constexpr FPVector2 Zero() { return {}; }

  static constexpr FP Dot(FPVector2 a, FPVector2 b) {
    return FP::FromProduct(FP::WideProduct(a.X, b.X) + FP::WideProduct(a.Y, b.Y));
  }
  static FP Distance(FPVector2 a, FPVector2 b) { return (a - b).Magnitude(); }

  constexpr FP SqrMagnitude() const { return Dot(*this, *this); }
  /// Accurate for the shortest vectors too, whose `SqrMagnitude` is 0.
  FP Magnitude() const;
  /// The unit vector of the same direction; zero stays zero.
  FPVector2 Normalized() const;

  friend constexpr bool operator==(FPVector2, FPVector2) = default;
  friend constexpr FPVector2 operator+(FPVector2 a, FPVector2 b) { return {a.X + b.X, a.Y + b.Y}; }
  friend constexpr FPVector2 operator-(FPVector2 a, FPVector2 b) { return {a.X - b.X, a.Y - b.Y}; }
  friend constexpr FPVector2 operator-(FPVector2 v) { return {-v.X, -v.Y}; }
  friend constexpr FPVector2 operator*(FPVector2 v, FP scale) { return {v.X * scale, v.Y * scale}; }
  friend constexpr FPVector2 operator*(FP scale, FPVector2 v) { return v * scale; }
  friend constexpr FPVector2 operator/(FPVector2 v, FP divisor) { return {v.X / divisor, v.Y / divisor}; }

  constexpr FPVector2& operator+=(FPVector2 other) { return *this = *this + other; }
  constexpr FPVector2& operator-=(FPVector2 other) { return *this = *this - other; }
  constexpr FPVector2& operator*=(FP scale) { return *this = *this * scale; }
};

std::ostream& operator<<(std::ostream& stream, FPVector2 vector);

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

/// An axis-aligned box: its centre and half its size.
struct FPBounds3 {
  FPVector3 Center;
  FPVector3 Extents;

  constexpr FPVector3 Min() const { return Center - Extents; }
  constexpr FPVector3 Max() const { return Center + Extents; }
  /// A point on a face is inside.
  constexpr bool Contains(const FPVector3& point) const {
    const FPVector3 offset = (point - Center).Abs();
    return offset.X <= Extents.X && offset.Y <= Extents.Y && offset.Z <= Extents.Z;
  }

  friend constexpr bool operator==(const FPBounds3&, const FPBounds3&) = default;
};

}  // namespace tandemere::lockstep
