#include "platform/lockstep/ai/HFSMManager.h"

#include "platform/lockstep/ai/HFSMRoot.h"
#include "platform/lockstep/ecs/Frame.h"

namespace tandemere::lockstep::HFSMManager {
namespace {

using Node = HFSMRoot::Node;

/// One call's work on one machine.
class Run {
 public:
  Run(Frame& frame, HFSMAgent& agent, EntityRef entity, const AIContext& context)
      : frame_(frame), data_(agent.Data), entity_(entity), context_(context) {
    if (!context_.Agent) context_.Agent = &agent;
  }

  /// Makes `target` active, entering its chain from `level` down and then its default children.
  void Enter(const Node& target, size_t level) {
    const Node* innermost = &target;
    while (innermost->DefaultChild) innermost = innermost->DefaultChild;
    // The machine is in its new state before any action runs, so one that throws can't leave it half way.
    data_.CurrentState = innermost->State;
    data_.Time = 0;
    std::fill(data_.Times.begin() + static_cast<std::ptrdiff_t>(level), data_.Times.end(), FP());
    for (const Node* node : std::span(innermost->Chain).subspan(level)) Perform(*node, node->OnEnter);
  }

  void Update(const Node& current, FP delta_time) {
    data_.Time += delta_time;
    for (const Node* node : current.Chain) data_.Times[node->Level()] += delta_time;
    for (const Node* node : current.Chain) Perform(*node, node->OnUpdate);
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
      if (!already_there && frame_.Exists(entity_) && decision->Decide(frame_, entity_, context_)) return target;
    }
    return nullptr;
  }

  void Move(const Node& current, const Node& target) {
    size_t kept_levels = 0;
    while (kept_levels < target.Level() && current.IsWithin(*target.Chain[kept_levels])) ++kept_levels;
    for (size_t level = current.Chain.size(); level-- > kept_levels;) {
      Perform(*current.Chain[level], current.Chain[level]->OnExit);
    }
    Enter(target, kept_levels);
  }

  void Perform(const Node& node, const std::vector<const AIAction*>& actions) {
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

void Init(Frame& frame, HFSMAgent& agent, EntityRef entity, AIContext context) {
  Run(frame, agent, entity, context).Enter(frame.Asset(agent.Data.Root).Start(), 0);
}

void Update(Frame& frame, FP delta_time, HFSMAgent& agent, EntityRef entity, AIContext context) {
  const Node& current = frame.Asset(agent.Data.Root).NodeOf(agent.Data.CurrentState);
  Run(frame, agent, entity, context).Update(current, delta_time);
}

}  // namespace tandemere::lockstep::HFSMManager
