/*
 * Loads an entity's state machine from content, and finds, hashes and releases the machines of a
 * compound agent.
 */
#include "platform/lockstep/ai/HFSMAgent.h"

#include "platform/lockstep/ai/AIBlackboard.h"
#include "platform/lockstep/assets/AssetLoader.h"
#include "platform/lockstep/ecs/Frame.h"

namespace tandemere::lockstep {

void HFSMAgent::Load(const core::Node& node, AssetLoader& loader) {
  loader.AllowOnly(node, {"Root", "Config"});
  loader.Read(node, "Root", Data.Root);
  loader.Read(node, "Config", Config);
  if (!Data.Root.IsValid()) node.Fail(R"(an agent needs a "Root")");
}

int32_t HFSMAgentData::GetHashCode() const {
  // Hashes the same two fields that `operator==` compares, so equal records hash alike. The
  // product is unsigned because signed overflow is undefined.
  return static_cast<int32_t>(static_cast<uint32_t>(Initializer.GetHashCode()) * 397) ^ Agent.Data.Root.GetHashCode();
}

bool HFSMCompoundAgent::TryGetByHFSMRef(const Frame& frame, AssetRef<HFSMRoot> root, HFSMAgentData& record) const {
  for (const HFSMAgentData& machine : frame.Elements(Collection)) {
    // Machines with different initializers can share a root; the first one met is returned.
    if (machine.Agent.Data.Root != root) continue;
    record = machine;
    return true;
  }
  record = {};
  return false;
}

void HFSMCompoundAgent::ClearPointers(Frame& frame, EntityRef entity) {
  // Each `machine` is a copy whose handle names the same heap list. The set is freed last because
  // the loop reads from it.
  for (HFSMAgentData machine : frame.Elements(Collection)) machine.ClearPointers(frame, entity);
  frame.Free(Collection);
}

const AIBlackboardComponent& AIContext::BlackboardOf(const Frame& frame, EntityRef entity) const {
  return Blackboard ? *Blackboard : frame.Get<AIBlackboardComponent>(entity);
}

}  // namespace tandemere::lockstep
