#pragma once

#include <cstdint>
#include <vector>

#include "platform/lockstep/ecs/Bool32.h"
#include "platform/lockstep/ecs/EntityRef.h"
#include "platform/lockstep/ecs/Record.h"
#include "platform/lockstep/math/FPVector3.h"

namespace tandemere::lockstep {

/// One collider that a query found.
struct Hit3D {
  /// None for a static collider.
  EntityRef Entity;
  /// On the collider's surface.
  FPVector3 Point;
  /// Out of the collider, towards the query's shape.
  FPVector3 Normal;
  /// For a cast, how far it had come. For an overlap, from the query's middle to `Point`; negative inside the collider.
  FP Distance;
  /// The place in the map's list of static colliders; -1 for an entity.
  int32_t StaticIndex = -1;
  int32_t Layer = 0;
  Bool32 IsTrigger;
  /// Whether the entity has a body that isn't kinematic.
  Bool32 IsDynamic;
  TD_RECORD(Hit3D, Entity, Point, Normal, Distance, StaticIndex, Layer, IsTrigger, IsDynamic)

  bool IsStatic() const { return StaticIndex >= 0; }
  bool operator==(const Hit3D&) const = default;
};

/// The hits of one query, nearest first. A system keeps one as work space, so that its queries allocate nothing.
using HitCollection3D = std::vector<Hit3D>;

}  // namespace tandemere::lockstep
