/*
 * Goes over the placed entities of a predicted frame, those with a body and those with neither
 * body nor collider, and marks each by its distance from the area's center.
 */
#include "platform/lockstep/physics/CullingSystem3D.h"

#include "platform/lockstep/ecs/Frame.h"
#include "platform/lockstep/ecs/FrameContext.h"
#include "platform/lockstep/physics/PhysicsBody3D.h"
#include "platform/lockstep/physics/PhysicsCollider3D.h"

namespace tandemere::lockstep {

void CullingSystem3D::Update(Frame& frame) {
  if (frame.IsVerified()) return;
  const std::optional<PredictionArea>& area = frame.Context().PredictionArea;
  const auto cull = [&](EntityRef entity, const FPVector3& position) {
    // Comparing squares spares the root. An entity exactly on the radius stays, and without an
    // area the mark is cleared.
    frame.SetCulled(entity, area && (position - area->Center).SqrMagnitude() > area->Radius * area->Radius);
  };
  for (const auto [entity, transform, body] : frame.Filter<Transform3D, PhysicsBody3D>()) {
    cull(entity, transform.Position);
  }
  for (const auto [entity, transform] : frame.Filter<Transform3D>().Without<PhysicsBody3D, PhysicsCollider3D>()) {
    cull(entity, transform.Position);
  }
}

}  // namespace tandemere::lockstep
