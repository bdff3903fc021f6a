#pragma once

#include <deque>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/lockstep/ai/AIBlackboard.h"
#include "platform/lockstep/ai/HFSMAgent.h"
#include "platform/lockstep/assets/AssetObject.h"

// The three kinds of asset from which state machines are put together. A game derives its own from them and registers
// each with `Schema::AddAsset`. They are shared by all agents and frames, so they keep no state.
namespace tandemere::lockstep {

/// Guards a transition.
class HFSMDecision : public AssetObject {
 public:
  virtual bool Decide(Frame& frame, EntityRef entity, const AIContext& context) const = 0;
};

/// Runs when a state is entered, updated or left.
class AIAction : public AssetObject {
 public:
  virtual void Update(Frame& frame, EntityRef entity, const AIContext& context) const = 0;
};

/// Computes a parameter. Derive from `AIFunctionOf`.
class AIFunction : public AssetObject {
 public:
  virtual BlackboardValue Evaluate(Frame& frame, EntityRef entity, const AIContext& context) const = 0;
};

template <class T>
class AIFunctionOf : public AIFunction {
 public:
  virtual T Execute(Frame& frame, EntityRef entity, const AIContext& context) const = 0;

  BlackboardValue Evaluate(Frame& frame, EntityRef entity, const AIContext& context) const final {
    return BlackboardValue::Of(Execute(frame, entity, context));
  }
};

enum class AIParamSource { Value, Blackboard, Config, Function };

/// Where a parameter gets its value.
class AIParamBase {
 public:
  AIParamSource Source = AIParamSource::Value;
  /// In the blackboard or the config.
  std::string Key;
  AssetRef<AIFunction> Function;

 protected:
  /// Reads `{"Blackboard": key}`, `{"Config": key}` or `{"Function": function}`; false for anything else.
  bool LoadSource(const core::Node& node, AssetLoader& loader);
  /// For every source but `Value`.
  BlackboardValue Fetch(Frame& frame, EntityRef entity, const AIContext& context) const;
};

/// A field of a decision, action or function that is resolved anew at each use. `T` is a type that blackboards hold, or
/// `BlackboardValue` for any of them. In content, a plain value is a constant.
template <class T>
class AIParam : public AIParamBase {
 public:
  T DefaultValue{};

  AIParam() = default;
  AIParam(T constant) : DefaultValue(constant) {}

  /// Throws when the source is missing or of another type. No function gives an enumeration: that reads as its zero.
  T Resolve(Frame& frame, EntityRef entity, const AIContext& context) const {
    if (Source == AIParamSource::Value) return DefaultValue;
    if (std::is_enum_v<T> && Source == AIParamSource::Function) return T{};
    return Fetch(frame, entity, context).template As<T>();
  }

  /// A template, so that only the file which registers the asset needs the loader's definition.
  template <class Loader>
  void Load(const core::Node& node, Loader& loader) {
    if (!LoadSource(node, loader)) loader.Read(node, DefaultValue);
  }
};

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
