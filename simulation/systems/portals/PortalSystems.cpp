/*
 * Keeps each portal's member list in step with what physics finds inside it, and gives the
 * portal's state machine the means to act on that list. The collision system is what fills the
 * list, while the decision and the actions read or clear it when the machine runs them. Changes to
 * the list are made on every device alike. Only the events depend on who is local, so they must
 * not feed back into the frame.
 */
#include "simulation/systems/portals/PortalSystems.h"

#include <algorithm>

#include "platform/lockstep/assets/AssetDatabase.h"
#include "simulation/model/events/SpaceEvents.h"

namespace tandemere::sim {
namespace {

constexpr std::string_view kActiveKey = "Active";
constexpr std::string_view kSessionSeedKey = "SessionSeed";

bool IsLocalCharacter(const lockstep::Frame& frame, EntityRef entity) {
  const auto* const info = frame.TryGet<PlayerInfo>(entity);
  return info && frame.IsLocalPlayer(info->Player);
}

}  // namespace

void PortalActivateSystem::Update(Frame& frame, EntityRef entity, PortalMembers&, AIBlackboardComponent& blackboard,
                                  FeatureFlagInactive&) {
  blackboard.Set(frame, kActiveKey, true);
  // Takes the portal out of this system's own filter, so each one is switched on once.
  frame.Remove<FeatureFlagInactive>(entity);
}

void PortalCollisionSystem::OnInit(Frame& frame) {
  players_ = {frame.SimulationConfig().GetLayerMask({"Players"}), QueryOptions::HitDynamics};
}

void PortalCollisionSystem::Update(Frame& frame, EntityRef entity, PortalMembers& portal, Transform3D& transform,
                                   PhysicsCollider3D& collider, AIBlackboardComponent& blackboard) {
  const auto members = frame.Resolve(portal.Value);
  // A portal with its collider off empties without any `PlayerLeftPortal`, since nobody walked
  // out.
  if (!collider.Enabled) return members.Clear();
  const auto seed = blackboard.Get<int32_t>(frame, kSessionSeedKey);
  Physics3D::OverlapShape(frame, transform.Position, transform.Rotation, collider.Shape, players_, hits_);

  // The index advances only past a member who stays. After a removal another member may sit at the
  // same index and has to be checked too.
  for (int index = 0; index < members.Count();) {
    const EntityRef member = members[index];
    if (std::ranges::find(hits_, member, &Hit3D::Entity) != hits_.end()) {
      ++index;
      continue;
    }
    members.RemoveAt(index);
    // Raised after the removal, so the count leaves out the one who left: of two members, the
    // event reports 1.
    if (IsLocalCharacter(frame, member)) frame.Events.PlayerLeftPortal(entity, member, members.Count(), seed);
  }
  for (const Hit3D& hit : hits_) {
    // Those still inside come up again on each update, so this relies on `Add` not storing an
    // entity twice.
    if (frame.Has<PlayerInfo>(hit.Entity)) members.Add(hit.Entity);
  }
}

bool IsPortalOccupiedDecision::Decide(lockstep::Frame& frame, EntityRef entity, const AIContext&) const {
  return frame.Get<PortalMembers>(entity).GetCount(frame) > 0;
}

void DispatchPortalActivatedAction::Update(lockstep::Frame& frame, EntityRef entity, const AIContext&) const {
  const auto seed = frame.Get<AIBlackboardComponent>(entity).Get<int32_t>(frame, kSessionSeedKey);
  const PortalMembers& portal = frame.Get<PortalMembers>(entity);
  for (const EntityRef member : frame.Elements(portal.Value)) {
    // The count is that of the whole group, even though only local members raise the event.
    if (IsLocalCharacter(frame, member)) Frame::Of(frame).Events.PortalActivated(entity, portal.GetCount(frame), seed);
  }
}

void ClearPortalMembersAction::Update(lockstep::Frame& frame, EntityRef entity, const AIContext&) const {
  // Unlike the decision and the dispatch above, this accepts an entity without `PortalMembers` and
  // does nothing.
  if (const auto* const portal = frame.TryGet<PortalMembers>(entity)) frame.Resolve(portal->Value).Clear();
}

}  // namespace tandemere::sim
