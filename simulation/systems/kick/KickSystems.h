#pragma once

#include "platform/lockstep/ecs/Transform3D.h"
#include "platform/lockstep/physics/Physics3D.h"
#include "platform/lockstep/physics/PhysicsBody3D.h"
#include "simulation/model/System.h"
#include "simulation/model/assets/ActionState.h"
#include "simulation/model/components/CharacterComponents.h"
#include "simulation/model/components/KickComponents.h"
#include "simulation/model/components/PlayerComponents.h"

namespace tandemere::sim {

/// Gives each character a `KickTarget` for as long as the same kickable object is the nearest in front of its feet.
class KickTargetDetectorSystem final : public EntitySystem<KickDataRef, Transform3D> {
  void OnInit(Frame& frame) override;
  void Update(Frame& frame, EntityRef entity, KickDataRef& tuning, Transform3D& transform) override;

  QueryFilter objects_;
  /// Work space.
  HitCollection3D hits_;
};

/// Kicks a target once the character has stayed at it for long enough.
class KickSystem final : public EntitySystem<KickDataRef, KickTarget, ActionPerformer, PlayerInfo> {
  void Update(Frame& frame, EntityRef entity, KickDataRef& tuning, KickTarget& target, ActionPerformer& performer,
              PlayerInfo& info) override;
};

/// Holds a kicked body still for a moment, which gives the kick its weight, and then launches it.
class HitStopSystem final : public EntitySystem<HitStop, PhysicsBody3D, Transform3D>,
                            public ISignalOnComponentAdded<HitStop> {
  void OnAdded(Frame& frame, EntityRef entity, HitStop&) override;
  void Update(Frame& frame, EntityRef entity, HitStop& stop, PhysicsBody3D& body, Transform3D& transform) override;
};

/// Makes a character dizzy enough to fall over when it keeps turning the same way.
class SpinNFallSystem final
    : public EntitySystem<Transform3D, PlayerInfo, ActionPerformer, SpinNFall, CharacterFlagsSet> {
  void Update(Frame& frame, EntityRef entity, Transform3D& transform, PlayerInfo& info, ActionPerformer& performer,
              SpinNFall& spin, CharacterFlagsSet& flags) override;
};

}  // namespace tandemere::sim
