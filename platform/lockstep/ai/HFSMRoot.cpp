/*
 * Turns authored states into a graph of resolved nodes when a machine loads, reads where
 * parameters get their values, and runs the graph for one agent at a time. Loading adds the nodes
 * depth first and then links their transitions, so running follows pointers. `Init` and `Update`
 * each build a short-lived `Run`; what lasts between calls is in the agent's data: the current
 * state, the time since the last entry and one time per level. `Init` has to come first, since
 * `Update` starts from the state that it stored.
 */
#include "platform/lockstep/ai/HFSMRoot.h"

#include "platform/core/Errors.h"
#include "platform/core/Format.h"
#include "platform/lockstep/ai/AIBlackboard.h"
#include "platform/lockstep/ai/HFSMAgent.h"
#include "platform/lockstep/assets/AssetDatabase.h"
#include "platform/lockstep/assets/AssetLoader.h"
#include "platform/lockstep/ecs/Frame.h"
#include "platform/lockstep/ecs/FrameContext.h"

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

  // A second pass, because a transition may name a state that comes later in the content and has
  // no node until the first pass is done.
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
  // Checked before the node is added, or the state would find itself. This also ends the recursion
  // when a state is listed among its own descendants, as the second visit meets its label.
  if (state.Label.empty() || FindByLabel(state.Label)) Refuse(state, "needs a label of its own");
  Node& node = nodes_.emplace_back();
  node.State = &state;
  if (parent) node.Chain = parent->Chain;
  node.Chain.push_back(&node);
  // `Run` uses the level as an index into `Times`, so the depth is bounded here: levels 0 to
  // `kMaxStateDepth` - 1 pass.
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

// An object with one member of another name gives false too, so `{"Integer": 5}` goes on to be
// read as a constant, while `{"Blackboard": "Cue"}` sets `Source` and `Key`.
bool AIParamBase::LoadSource(const core::Node& node, AssetLoader& loader) {
  *this = {};
  if (!node.IsObject() || node.Size() != 1) return false;
  const core::Node member = node.Members().front();
  if (member.Key() == "Function") {
    Source = AIParamSource::Function;
    loader.Read(member, Function);
    if (!Function.IsValid()) member.Fail("expected a function");
  } else if (member.Key() == "Blackboard" || member.Key() == "Config") {
    Source = member.Key() == "Config" ? AIParamSource::Config : AIParamSource::Blackboard;
    Key = member.AsText();
  }
  return Source != AIParamSource::Value;
}

// A `Value` source would fall through to the function lookup, so `AIParam::Resolve` answers that
// case before it calls this.
BlackboardValue AIParamBase::Fetch(Frame& frame, EntityRef entity, const AIContext& context) const {
  if (Source == AIParamSource::Blackboard) return context.BlackboardOf(frame, entity).GetValue(frame, Key);
  if (Source == AIParamSource::Config) return frame.Asset(core::Require(context.Agent, "agent").Config).Get(Key);
  // Loading checked that the reference names a function, so this spares a search of the class hierarchy at every use.
  const AssetObject& function = core::Require(frame.Context().Assets.LookUp(Function.Id), "function");
  return static_cast<const AIFunction&>(function).Evaluate(frame, entity, context);
}

}  // namespace tandemere::lockstep

namespace tandemere::lockstep::HFSMManager {
namespace {

using Node = HFSMRoot::Node;

/// One call's work on one machine.
class Run {
 public:
  Run(Frame& frame, HFSMAgent& agent, EntityRef entity, const AIContext& context)
      : frame_(frame), data_(agent.Data), entity_(entity), context_(context) {
    // An agent named by the caller wins. `context_` is a copy, so neither this nor the later
    // writes to `TimeInState` reach the caller.
    if (!context_.Agent) context_.Agent = &agent;
  }

  /// Makes `target` active, entering its chain from `level` down and then its default children.
  void Enter(const Node& target, size_t level) {
    const Node* innermost = &target;
    while (innermost->DefaultChild) innermost = innermost->DefaultChild;
    // The machine is in its new state before any action runs, so one that throws can't leave it half way.
    data_.CurrentState = innermost->State;
    data_.Time = 0;
    // Outer states that stay active keep their time: a move between children at level 1 clears
    // `Times[1]` onward and leaves `Times[0]` running.
    std::fill(data_.Times.begin() + static_cast<std::ptrdiff_t>(level), data_.Times.end(), FP());
    for (const Node* node : std::span(innermost->Chain).subspan(level)) Perform(*node, node->OnEnter);
  }

  void Update(const Node& current, FP delta_time) {
    data_.Time += delta_time;
    for (const Node* node : current.Chain) data_.Times[node->Level()] += delta_time;
    for (const Node* node : current.Chain) Perform(*node, node->OnUpdate);
    // Outermost first, so a parent's transition beats its child's. Returning after the first move
    // leaves the new state's own transitions for the next call.
    for (const Node* node : current.Chain) {
      if (const Node* target = ChooseTarget(*node, current)) return Move(current, *target);
    }
  }

 private:
  const Node* ChooseTarget(const Node& owner, const Node& current) {
    context_.TimeInState = data_.Times[owner.Level()];
    for (const auto& [decision, target] : owner.Transitions) {
      // A parent that steers between its children must not restart the one that is already active.
      const bool already_there = target->Level() > owner.Level() && current.IsWithin(*target);
      // Existence is checked before each decision, since an update action may have destroyed the
      // entity.
      if (!already_there && frame_.Exists(entity_) && decision->Decide(frame_, entity_, context_)) return target;
    }
    return nullptr;
  }

  void Move(const Node& current, const Node& target) {
    // Counts the outer states that both chains share, but stops short of the target, so the target
    // is left and entered again even if it is active. From A2 inside A, a move to A2 keeps 1 level
    // and a move to A keeps 0.
    size_t kept_levels = 0;
    while (kept_levels < target.Level() && current.IsWithin(*target.Chain[kept_levels])) ++kept_levels;
    // Innermost first. The comparison comes before the decrement, so 2 levels with none kept run
    // as 1, then 0. `CurrentState` and the times still describe the old state while the exit
    // actions run.
    for (size_t level = current.Chain.size(); level-- > kept_levels;) {
      Perform(*current.Chain[level], current.Chain[level]->OnExit);
    }
    Enter(target, kept_levels);
  }

  void Perform(const Node& node, const std::vector<const AIAction*>& actions) {
    // Set for each node, so an action sees how long its own state has been active, not the
    // innermost one.
    context_.TimeInState = data_.Times[node.Level()];
    for (const AIAction* action : actions) {
      if (frame_.Exists(entity_)) action->Update(frame_, entity_, context_);
    }
  }

  Frame& frame_;
  HFSMData& data_;
  EntityRef entity_;
  AIContext context_;
};

}  // namespace

// Entering from level 0 clears the times of all levels. No exit actions run, even if the machine
// was already in a state.
void Init(Frame& frame, HFSMAgent& agent, EntityRef entity, AIContext context) {
  Run(frame, agent, entity, context).Enter(frame.Asset(agent.Data.Root).Start(), 0);
}

void Update(Frame& frame, FP delta_time, HFSMAgent& agent, EntityRef entity, AIContext context) {
  const Node& current = frame.Asset(agent.Data.Root).NodeOf(agent.Data.CurrentState);
  Run(frame, agent, entity, context).Update(current, delta_time);
}

}  // namespace tandemere::lockstep::HFSMManager
