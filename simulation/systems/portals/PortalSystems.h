#pragma once

#include "platform/lockstep/ai/AIBlackboard.h"
#include "platform/lockstep/ai/HFSMRoot.h"
#include "platform/lockstep/ecs/Transform3D.h"
#include "platform/lockstep/physics/Physics3D.h"
#include "platform/lockstep/physics/PhysicsCollider3D.h"
#include "simulation/model/System.h"
#include "simulation/model/components/PortalComponents.h"

// The systems keep track of who stands in a portal; when that group departs is up to the portal's own state machine.
// Its blackboard has the entries "Active" and "SessionSeed", of which the machine writes the latter.
namespace tandemere::sim {

/// Switches the map's portals on. It is listed only where the portals feature is.
class PortalActivateSystem final : public EntitySystem<PortalMembers, AIBlackboardComponent, FeatureFlagInactive> {
  void Update(Frame& frame, EntityRef entity, PortalMembers&, AIBlackboardComponent& blackboard,
              FeatureFlagInactive&) override;
};

/// Keeps each portal's members equal to the characters inside its collider, and tells a device when its own steps out.
class PortalCollisionSystem final
    : public EntitySystem<PortalMembers, Transform3D, PhysicsCollider3D, AIBlackboardComponent> {
  void OnInit(Frame& frame) override;
  void Update(Frame& frame, EntityRef entity, PortalMembers& portal, Transform3D& transform,
              PhysicsCollider3D& collider, AIBlackboardComponent& blackboard) override;

  QueryFilter players_;
  /// Work space.
  HitCollection3D hits_;
};

/// True while the portal has a member.
class IsPortalOccupiedDecision final : public HFSMDecision {
 public:
  bool Decide(lockstep::Frame& frame, EntityRef entity, const AIContext&) const override;
};

/// Tells the members' own devices that their group departs.
class DispatchPortalActivatedAction final : public AIAction {
 public:
  void Update(lockstep::Frame& frame, EntityRef entity, const AIContext&) const override;
};

/// Forgets the portal's members, without telling them that they have left it.
class ClearPortalMembersAction final : public AIAction {
 public:
  void Update(lockstep::Frame& frame, EntityRef entity, const AIContext&) const override;
};

}  // namespace tandemere::sim
