#pragma once

#include "platform/lockstep/ecs/EntityRef.h"
#include "platform/lockstep/math/FP.h"

namespace tandemere::lockstep {

class Frame;
struct AIBlackboardComponent;
struct HFSMAgent;

/// What every decision, action and parameter of one update is told about the machine that runs it.
struct AIContext {
  /// `HFSMManager` fills this in if the caller didn't.
  HFSMAgent* Agent = nullptr;
  /// Null stands for the entity's own blackboard.
  AIBlackboardComponent* Blackboard = nullptr;
  /// Seconds spent in the state whose action or transition is running; set by `HFSMManager`.
  FP TimeInState;

  AIContext() = default;
  AIContext(HFSMAgent* agent, AIBlackboardComponent* blackboard) : Agent(agent), Blackboard(blackboard) {}

  /// `Blackboard`, or else the entity's; throws when there is neither.
  const AIBlackboardComponent& BlackboardOf(const Frame& frame, EntityRef entity) const;
};

}  // namespace tandemere::lockstep
