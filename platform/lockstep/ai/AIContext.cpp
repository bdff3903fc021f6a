/*
 * Chooses the blackboard for an update, so an entity needs its own only when the context carries
 * none.
 */
#include "platform/lockstep/ai/AIContext.h"

#include "platform/lockstep/ai/AIBlackboardComponent.h"
#include "platform/lockstep/ecs/Frame.h"

namespace tandemere::lockstep {

const AIBlackboardComponent& AIContext::BlackboardOf(const Frame& frame, EntityRef entity) const {
  return Blackboard ? *Blackboard : frame.Get<AIBlackboardComponent>(entity);
}

}  // namespace tandemere::lockstep
