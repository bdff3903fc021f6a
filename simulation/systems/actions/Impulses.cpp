/*
 * Finds the dynamic bodies of one layer within a sphere and gives each the same full impulse,
 * whatever its distance from the centre.
 */
#include "simulation/systems/actions/Impulses.h"

#include "platform/lockstep/assets/SimulationConfig.h"
#include "platform/lockstep/physics/Physics3D.h"
#include "platform/lockstep/physics/PhysicsBody3D.h"
#include "simulation/model/Frame.h"

namespace tandemere::sim {
namespace {

struct ImpulseWorkSpace {
  HitCollection3D Hits;
};

}  // namespace

void PushDynamicObjects(Frame& frame, const FPVector3& centre, FP radius, const FPVector3& impulse) {
  const QueryFilter filter{frame.SimulationConfig().GetLayerMask({"Dynamic Objects"}), QueryOptions::HitDynamics};
  // Held by reference, so that the query fills the frame's scratch storage and not a copy.
  HitCollection3D& hits = frame.Scratch<ImpulseWorkSpace>().Hits;
  Physics3D::OverlapSphere(frame, centre, radius, filter, hits);
  for (const Hit3D& hit : hits) frame.Get<PhysicsBody3D>(hit.Entity).AddLinearImpulse(impulse);
}

}  // namespace tandemere::sim
