#pragma once

#include "platform/lockstep/ecs/Record.h"
#include "platform/lockstep/math/FPQuaternion.h"
#include "platform/lockstep/math/FPVector3.h"

namespace tandemere::lockstep {

/// Where an entity is and which way it faces, in world space.
struct Transform3D {
  FPVector3 Position;
  FPQuaternion Rotation;
  TD_RECORD(Transform3D, Position, Rotation)

  /// At the origin, not rotated.
  static constexpr Transform3D Create() { return {}; }

  FPVector3 Right() const { return FPBasis::RightOf(Rotation); }
  FPVector3 Up() const { return FPBasis::UpOf(Rotation); }
  FPVector3 Forward() const { return FPBasis::ForwardOf(Rotation); }
  FPVector3 ToWorld(const FPVector3& localPoint) const { return Position + Rotation * localPoint; }

  bool operator==(const Transform3D&) const = default;
};

}  // namespace tandemere::lockstep
