/*
 * Starts state machines when their component is added to an entity and advances them by the
 * frame's time step on each update, for one machine or a whole collection. A blackboard is filled
 * before its machine is initialised, so that the machine finds its starting values there.
 */
#include "simulation/systems/machines/AgentSystems.h"

#include "platform/lockstep/ai/AIBlackboard.h"
#include "platform/lockstep/ai/HFSMManager.h"

namespace tandemere::sim {
namespace {

/// Stops as soon as an action has taken the machines away, for example by destroying their entity.
template <class Visit>
void ForEachMachine(Frame& frame, const HFSMCompoundAgent& compound, const Visit& visit) {
  // The copied handle stays usable when a visit removes the component that compound refers to;
  // count and element are looked up afresh for each index.
  const auto machines = compound.Collection;
  for (int index = 0; index < std::ssize(frame.Elements(machines)); ++index) visit(frame.Resolve(machines)[index]);
}

}  // namespace

void HFSMAgentSystem::OnAdded(Frame& frame, EntityRef entity, HFSMAgent& agent) {
  if (const auto* initializer = frame.TryGet<AIBlackboardInitializerRef>(entity)) {
    frame.Add<AIBlackboardComponent>(entity);
    frame.Get<AIBlackboardComponent>(entity).Initialize(frame, frame.Asset(*initializer));
  }
  HFSMManager::Init(frame, agent, entity);
}

void HFSMAgentSystem::Update(Frame& frame, EntityRef entity, HFSMAgent& agent) {
  HFSMManager::Update(frame, frame.DeltaTime, agent, entity);
}

void HFSMCompoundAgentSystem::OnAdded(Frame& frame, EntityRef entity, HFSMCompoundAgent& compound) {
  ForEachMachine(frame, compound, [&](HFSMAgentData& machine) {
    if (machine.Initializer.IsValid()) machine.Blackboard.Initialize(frame, frame.Asset(machine.Initializer));
    HFSMManager::Init(frame, machine.Agent, entity);
  });
}

void HFSMCompoundAgentSystem::Update(Frame& frame, EntityRef entity, HFSMCompoundAgent& compound) {
  ForEachMachine(frame, compound, [&](HFSMAgentData& machine) {
    // The context makes parameters resolve against this machine's own blackboard.
    HFSMManager::Update(frame, frame.DeltaTime, machine.Agent, entity, machine.GetContext());
  });
}

}  // namespace tandemere::sim
