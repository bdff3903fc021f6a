#pragma once

#include "platform/lockstep/ecs/Frame.h"
#include "simulation/model/Framework.h"

namespace tandemere::sim {

/// On a portal: the characters that stand inside it.
struct PortalMembers {
  FrameHeapRef<FrameHashSet<EntityRef>> Value;
  TD_RECORD(PortalMembers, Value)
  TD_AUTHORED()

  int GetCount(const lockstep::Frame& frame) const { return static_cast<int>(frame.Elements(Value).size()); }

  void OnAdded(lockstep::Frame& frame, EntityRef) { frame.Allocate(Value); }
  void OnRemoved(lockstep::Frame& frame, EntityRef) { frame.Free(Value); }
};

/// On a map's portal until the portals feature activates it.
struct FeatureFlagInactive : Tag {
  TD_RECORD(FeatureFlagInactive)
};

}  // namespace tandemere::sim
