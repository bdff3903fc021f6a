#pragma once

#include "platform/lockstep/ecs/Transform3D.h"
#include "platform/lockstep/math/FPBounds3.h"
#include "platform/lockstep/physics/PhysicsBody3D.h"
#include "simulation/model/System.h"

namespace tandemere::sim {

/// Signals each body that is outside the global bounds, in every verified tick for as long as it is.
class OutOfBoundsSystem final : public EntitySystem<Transform3D, PhysicsBody3D> {
 public:
  /// Along one axis; the limits themselves are outside.
  static constexpr bool IsOutOfBounds(FP min, FP max, FP value) { return min >= value || value >= max; }

 private:
  void OnInit(Frame& frame) override;
  void Update(Frame& frame) override;
  void Update(Frame& frame, EntityRef entity, Transform3D& transform, PhysicsBody3D&) override;

  FPBounds3 bounds_;
};

/// Stops a character that has left the bounds and sends it back to an entry point.
class MovementSafetyNetSystem final : public System, public ISignalOnOutOfBounds {
  void OnOutOfBounds(Frame& frame, EntityRef entity) override;
};

}  // namespace tandemere::sim
