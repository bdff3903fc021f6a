#pragma once

#include <memory>

#include "platform/lockstep/ecs/System.h"

namespace tandemere::lockstep {

/// Moves the dynamic bodies by one tick and then raises `ISignalOnCollision3D`. Everything that a step depends on is in
/// the frame's components, so physics rolls back and enters snapshots with them.
class PhysicsSystem3D final : public System {
 public:
  PhysicsSystem3D();
  ~PhysicsSystem3D() override;

  void OnInit(Frame& frame) override;
  void Update(Frame& frame) override;

 private:
  class Workspace;

  std::unique_ptr<Workspace> workspace_;
};

/// On predicted frames, marks the entities outside the prediction area as culled, so that physics and the per-entity
/// systems leave them alone. A collider without a body is never culled: something inside the area may stand on it.
class CullingSystem3D final : public System {
 public:
  void Update(Frame& frame) override;
};

}  // namespace tandemere::lockstep
