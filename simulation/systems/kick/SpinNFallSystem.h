#pragma once

#include "platform/lockstep/ecs/Transform3D.h"
#include "simulation/model/System.h"
#include "simulation/model/components/ActionComponents.h"
#include "simulation/model/components/CharacterComponents.h"
#include "simulation/model/components/PlayerComponents.h"

namespace tandemere::sim {

/// Makes a character dizzy enough to fall over when it keeps turning the same way.
class SpinNFallSystem final
    : public EntitySystem<Transform3D, PlayerInfo, ActionPerformer, SpinNFall, CharacterFlagsSet> {
  void Update(Frame& frame, EntityRef entity, Transform3D& transform, PlayerInfo& info, ActionPerformer& performer,
              SpinNFall& spin, CharacterFlagsSet& flags) override;
};

}  // namespace tandemere::sim
