#include "platform/lockstep/ai/HFSMRoot.h"

#include "platform/core/Errors.h"
#include "platform/core/Format.h"
#include "platform/lockstep/assets/AssetDatabase.h"

namespace tandemere::lockstep {
namespace {

[[noreturn]] void Refuse(const HFSMState& state, const std::string& problem) {
  throw core::ContentError(core::Format(R"(the state "{0}" {1})", state.Label, problem));
}

std::vector<const AIAction*> Resolve(const std::vector<AssetRef<AIAction>>& actions, const AssetDatabase& assets) {
  std::vector<const AIAction*> resolved;
  resolved.reserve(actions.size());
  for (const AssetRef<AIAction> action : actions) resolved.push_back(&assets.Get(action));
  return resolved;
}

}  // namespace

const HFSMRoot::Node& HFSMRoot::NodeOf(AssetRef<HFSMState> state) const {
  for (const Node& node : nodes_) {
    if (node.State->Guid == state.Id) return node;
  }
  throw core::InvalidOperationError(core::Format(R"(The agent is in no state of "{0}")", Path));
}

void HFSMRoot::Loaded(const AssetDatabase& assets) {
  if (States.empty()) throw core::ContentError("a state machine needs a state");
  for (const AssetRef<HFSMState> state : States) AddNode(assets.Get(state), nullptr, assets);

  for (Node& node : nodes_) {
    for (const auto& [label, decision] : node.State->Transitions) {
      const Node* const target = FindByLabel(label);
      if (!target) Refuse(*node.State, core::Format(R"(has a transition to the unknown state "{0}")", label));
      if (!decision.IsValid()) Refuse(*node.State, R"(has a transition without a "When")");
      node.Transitions.push_back({&assets.Get(decision), target});
    }
  }
}

const HFSMRoot::Node& HFSMRoot::AddNode(const HFSMState& state, const Node* parent, const AssetDatabase& assets) {
  if (state.Label.empty() || FindByLabel(state.Label)) Refuse(state, "needs a label of its own");
  Node& node = nodes_.emplace_back();
  node.State = &state;
  if (parent) node.Chain = parent->Chain;
  node.Chain.push_back(&node);
  if (node.Level() >= kMaxStateDepth) Refuse(state, "is nested too deeply");

  node.OnEnter = Resolve(state.OnEnter, assets);
  node.OnUpdate = Resolve(state.OnUpdate, assets);
  node.OnExit = Resolve(state.OnExit, assets);
  for (const AssetRef<HFSMState> child : state.Children) {
    const Node& added = AddNode(assets.Get(child), &node, assets);
    if (!node.DefaultChild) node.DefaultChild = &added;
  }
  return node;
}

const HFSMRoot::Node* HFSMRoot::FindByLabel(const std::string& label) const {
  for (const Node& node : nodes_) {
    if (node.State->Label == label) return &node;
  }
  return nullptr;
}

}  // namespace tandemere::lockstep
