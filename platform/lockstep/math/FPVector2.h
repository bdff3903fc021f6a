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

}  // namespace tandemere::lockstep
