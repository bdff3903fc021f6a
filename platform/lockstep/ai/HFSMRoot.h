#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/lockstep/ai/AIBehaviour.h"
#include "platform/lockstep/ai/HFSMAgent.h"

namespace tandemere::lockstep {

struct HFSMTransition {
  /// The label of a state of the same machine.
  std::string To;
  AssetRef<HFSMDecision> When;
  TD_RECORD(HFSMTransition, To, When)
};

/// One state as authored.
class HFSMState final : public AssetObject {
 public:
  /// Unique within its machine.
  std::string Label;
  std::vector<AssetRef<AIAction>> OnEnter;
  std::vector<AssetRef<AIAction>> OnUpdate;
  std::vector<AssetRef<AIAction>> OnExit;
  /// Tried in this order.
  std::vector<HFSMTransition> Transitions;
  /// The first is the default.
  std::vector<AssetRef<HFSMState>> Children;
  TD_RECORD(HFSMState, Label, OnEnter, OnUpdate, OnExit, Transitions, Children)
};

/// A hierarchical state machine; docs/state-machines.md has its rules.
class HFSMRoot final : public AssetObject {
 public:
  /// A state with its references resolved, so that running it looks nothing up.
  struct Node {
    struct Edge {
      const HFSMDecision* When;
      const Node* To;
    };

    const HFSMState* State = nullptr;
    /// From the outermost state that holds this one down to itself.
    std::vector<const Node*> Chain;
    const Node* DefaultChild = nullptr;
    std::vector<const AIAction*> OnEnter;
    std::vector<const AIAction*> OnUpdate;
    std::vector<const AIAction*> OnExit;
    std::vector<Edge> Transitions;

    /// 0 for a state at the top.
    size_t Level() const { return Chain.size() - 1; }
    /// Whether this is `other` or one of the states inside it.
    bool IsWithin(const Node& other) const { return other.Level() <= Level() && Chain[other.Level()] == &other; }
  };

  /// The top level; the first is where the machine starts.
  std::vector<AssetRef<HFSMState>> States;
  TD_RECORD(HFSMRoot, States)

  const Node& Start() const { return nodes_.front(); }
  /// Throws for a state that isn't this machine's.
  const Node& NodeOf(AssetRef<HFSMState> state) const;

  void Loaded(const AssetDatabase& assets) override;

 private:
  const Node& AddNode(const HFSMState& state, const Node* parent, const AssetDatabase& assets);
  const Node* FindByLabel(const std::string& label) const;

  /// A deque, because the nodes point at each other.
  std::deque<Node> nodes_;
};

}  // namespace tandemere::lockstep
