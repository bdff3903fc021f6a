#pragma once

#include "platform/lockstep/ai/AIContext.h"
#include "platform/lockstep/ai/HFSMAgent.h"

namespace tandemere::lockstep {

class Schema;

/// Runs state machines by the rules of docs/state-machines.md. The game's systems decide when.
namespace HFSMManager {

/// Adds the asset classes of state machines and blackboards; call it from `GameDefinition::RegisterTypes`. The game
/// adds the components itself, since it decides their order.
void RegisterAssets(Schema& schema);

/// Enters the first state of `agent.Data.Root`, and its default children.
void Init(Frame& frame, HFSMAgent& agent, EntityRef entity, AIContext context = {});
/// Runs the active states' update actions and then takes at most one transition. Throws before `Init`.
void Update(Frame& frame, FP delta_time, HFSMAgent& agent, EntityRef entity, AIContext context = {});

}  // namespace HFSMManager
}  // namespace tandemere::lockstep
