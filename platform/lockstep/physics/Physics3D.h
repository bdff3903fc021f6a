#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/lockstep/ecs/EntityRef.h"
#include "platform/lockstep/ecs/Record.h"
#include "platform/lockstep/math/FPQuaternion.h"
#include "platform/lockstep/math/FPVector3.h"
#include "platform/lockstep/physics/PhysicsCollider3D.h"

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

class Frame;
class Schema;

/// The kinds of collider that a query finds.
enum class QueryOptions : uint32_t {
  /// The map's static colliders.
  HitStatics = 1,
  /// Entities with a kinematic body or with none.
  HitKinematics = 2,
  HitDynamics = 4,
  /// Also the triggers among the kinds above.
  HitTriggers = 8,
  HitAll = 15,
};

constexpr QueryOptions operator|(QueryOptions a, QueryOptions b) {
  return static_cast<QueryOptions>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}

/// What a query looks for. `SimulationConfig::GetLayerMask` turns names into a mask.
struct QueryFilter {
  LayerMask Layers = LayerMask::All();
  QueryOptions Options = QueryOptions::HitAll;

  constexpr bool Has(QueryOptions option) const { return (Options | option) == Options; }
};

/// Questions to the frame's physics. They see the enabled colliders where they are at that moment, culled or not. Those
/// with a `hits` replace its contents with one hit for each collider, nearest first.
namespace Physics3D {

/// Adds the components and asset classes of physics; call it from `GameDefinition::RegisterTypes`.
void RegisterTypes(Schema& schema);

/// From the simulation configuration's `PhysicsSettings`.
const FPVector3& Gravity(const Frame& frame);

void OverlapShape(const Frame& frame, const FPVector3& position, const FPQuaternion& rotation, const Shape3D& shape,
                  const QueryFilter& filter, HitCollection3D& hits);
void OverlapSphere(const Frame& frame, const FPVector3& center, FP radius, const QueryFilter& filter,
                   HitCollection3D& hits);
/// The first thing that a sphere touches on moving by `translation`; at distance 0 if it starts out touching.
std::optional<Hit3D> SweepSphere(const Frame& frame, const FPVector3& start, FP radius, const FPVector3& translation,
                                 const QueryFilter& filter);
/// Where the line enters each collider; at distance 0 for one that it starts in.
void LineCastAll(const Frame& frame, const FPVector3& start, const FPVector3& end, const QueryFilter& filter,
                 HitCollection3D& hits);

}  // namespace Physics3D
}  // namespace tandemere::lockstep
