#pragma once

#include "platform/lockstep/ai/HFSMAgent.h"
#include "simulation/model/Framework.h"
#include "simulation/model/System.h"

namespace tandemere::lockstep {
class Schema;
}

// Blackboards free themselves with their component, so these systems have nothing to do on a removal.
namespace tandemere::sim {

/// Starts an entity's state machine when it gets one, with the blackboard that it names, and runs it each tick.
class HFSMAgentSystem : public EntitySystem<HFSMAgent>, public ISignalOnComponentAdded<HFSMAgent> {
  void OnAdded(Frame& frame, EntityRef entity, HFSMAgent& agent) override;
  void Update(Frame& frame, EntityRef entity, HFSMAgent& agent) override;
};

/// The same for an entity with several machines, each of which may have a blackboard of its own.
class HFSMCompoundAgentSystem : public EntitySystem<HFSMCompoundAgent>,
                                public ISignalOnComponentAdded<HFSMCompoundAgent> {
  void OnAdded(Frame& frame, EntityRef entity, HFSMCompoundAgent& compound) override;
  void Update(Frame& frame, EntityRef entity, HFSMCompoundAgent& compound) override;
};

// The player-controller model runs its machines in the same way.
class _HFSMAgentSystem final : public HFSMAgentSystem {};
class _HFSMCompoundAgentSystem final : public HFSMCompoundAgentSystem {};

/// Adds the game's decisions, functions and actions for state machines, which docs/characters.md lists.
void RegisterMachineVocabulary(lockstep::Schema& schema);

/// What a character's movement machine publishes under "State", for whatever animates it.
enum class CharacterMovementState : int32_t { Idle, Moving, Falling, Jumping };
TD_ENUM_NAMES(CharacterMovementState, Idle, Moving, Falling, Jumping)

}  // namespace tandemere::sim
