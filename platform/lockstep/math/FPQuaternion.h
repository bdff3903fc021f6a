#pragma once

#include "platform/lockstep/math/FP.h"
#include "platform/lockstep/math/FPVector3.h"

namespace tandemere::lockstep {

/// A fixed-point rotation; none by default. Euler angles are in degrees and apply about z, then x, then y.
struct FPQuaternion {
  FP X;
  FP Y;
  FP Z;
  FP W = 1;

  static constexpr FPQuaternion Identity() { return {}; }
  static FPQuaternion Euler(const FPVector3& degrees);
  static FPQuaternion Euler(FP x, FP y, FP z) { return Euler({x, y, z}); }
  /// Turns the forward axis to `forward` and keeps the up axis as near `up` as it can be; none for a zero `forward`.
  static FPQuaternion LookRotation(const FPVector3& forward, const FPVector3& up = FPVector3::Up());

  /// x is in [-90, 90], y and z are in [-180, 180]. Looking straight up or down, z is 0.
  FPVector3 AsEuler() const;
  /// Scaled to unit length; all zeros become the identity.
  FPQuaternion Normalized() const;

  friend constexpr bool operator==(const FPQuaternion&, const FPQuaternion&) = default;
  /// `b` first, then `a`.
  friend FPQuaternion operator*(const FPQuaternion& a, const FPQuaternion& b);
  friend FPVector3 operator*(const FPQuaternion& rotation, const FPVector3& vector);
};

/// The three axes of a rotation: cheaper than the quaternion for turning several vectors.
struct FPBasis {
  FPVector3 Right = FPVector3::Right();
  FPVector3 Up = FPVector3::Up();
  FPVector3 Forward = FPVector3::Forward();

  static FPBasis Of(const FPQuaternion& rotation);
  /// A single axis, the same as `Of` gives, for a third of the work.
  static FPVector3 RightOf(const FPQuaternion& rotation);
  static FPVector3 UpOf(const FPQuaternion& rotation);
  static FPVector3 ForwardOf(const FPQuaternion& rotation);

  constexpr FPVector3 ToWorld(const FPVector3& local) const {
    return {FPVector3::Dot({Right.X, Up.X, Forward.X}, local), FPVector3::Dot({Right.Y, Up.Y, Forward.Y}, local),
            FPVector3::Dot({Right.Z, Up.Z, Forward.Z}, local)};
  }
  constexpr FPVector3 ToLocal(const FPVector3& world) const {
    return {FPVector3::Dot(Right, world), FPVector3::Dot(Up, world), FPVector3::Dot(Forward, world)};
  }
};

std::ostream& operator<<(std::ostream& stream, const FPQuaternion& rotation);

}  // namespace tandemere::lockstep
