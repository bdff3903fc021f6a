#pragma once

#include <cstdint>

#include "platform/core/Enum.h"
#include "platform/lockstep/assets/AssetObject.h"
#include "platform/lockstep/ecs/Record.h"
#include "platform/lockstep/math/FPVector3.h"

namespace tandemere::core {
class Node;
}

namespace tandemere::lockstep {

class AssetLoader;
class PolygonCollider;

enum class Shape3DType : int32_t { Sphere, Box, Prism };
TD_ENUM_NAMES(Shape3DType, Sphere, Box, Prism)

/// The shape of a collider or a query, in the space of whatever carries it.
struct Shape3D {
  Shape3DType Type = Shape3DType::Sphere;
  /// Where its middle is.
  FPVector3 LocalPosition;
  /// The radius of the smallest sphere about its middle that holds it, and so a sphere's own.
  FP BroadRadius;
  /// Half a box's size. A prism uses only `Y`, as half its height.
  FPVector3 Extents;
  /// A prism's outline in the ground plane.
  AssetRef<PolygonCollider> Polygon;
  TD_RECORD(Shape3D, Type, LocalPosition, BroadRadius, Extents, Polygon)

  static constexpr Shape3D CreateSphere(FP radius) { return {.BroadRadius = radius}; }
  static Shape3D CreateBox(const FPVector3& extents) {
    return {.Type = Shape3DType::Box, .BroadRadius = extents.Magnitude(), .Extents = extents};
  }

  /// Replaces the whole shape; docs/physics.md has the forms.
  void Load(const core::Node& node, AssetLoader& loader);

  bool operator==(const Shape3D&) const = default;
};

}  // namespace tandemere::lockstep
