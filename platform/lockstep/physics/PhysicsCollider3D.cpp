#include "platform/lockstep/physics/PhysicsCollider3D.h"

#include "platform/lockstep/ecs/Frame.h"
#include "platform/lockstep/physics/ColliderRoster.h"
#include "platform/lockstep/physics/PhysicsBody3D.h"

namespace tandemere::lockstep {

void PhysicsCollider3D::OnAdded(Frame& frame, EntityRef entity) const {
  frame.Scratch<ColliderRoster>().Invalidate();
  if (auto* body = frame.TryGet<PhysicsBody3D>(entity)) body->FitTo(Shape);
}

}  // namespace tandemere::lockstep
