#pragma once

#include <array>

#include "platform/lockstep/ai/AIBlackboard.h"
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

/// How deeply states can nest.
inline constexpr int kMaxStateDepth = 8;

/// Where one run of a state machine stands.
struct HFSMData {
  AssetRef<HFSMRoot> Root;
  /// The innermost active state; none until the machine is initialised.
  AssetRef<HFSMState> CurrentState;
  /// Seconds spent in `CurrentState`.
  FP Time;
  /// Seconds spent in each active state, outermost first.
  std::array<FP, kMaxStateDepth> Times{};
  TD_RECORD(HFSMData, Root, CurrentState, Time, Times)

  bool operator==(const HFSMData&) const = default;
};

/// Gives an entity a state machine. In content: `{"Root": machine, "Config": config}`, the latter optional.
struct HFSMAgent {
  AssetRef<AIConfig> Config;
  HFSMData Data;
  TD_RECORD(HFSMAgent, Config, Data)

  void Load(const core::Node& node, AssetLoader& loader);

  bool operator==(const HFSMAgent&) const = default;
};

/// One of the state machines of a compound agent, with a blackboard of its own. Its identity is its initializer and
/// its machine.
struct HFSMAgentData {
  /// None when the machine has no blackboard.
  AssetRef<AIBlackboardInitializer> Initializer;
  AIBlackboardComponent Blackboard;
  HFSMAgent Agent;
  TD_RECORD(HFSMAgentData, Initializer, Blackboard, Agent)
  TD_AUTHORED(Initializer, Agent)

  AIContext GetContext() { return {&Agent, &Blackboard}; }
  void ClearPointers(Frame& frame, EntityRef) { Blackboard.Free(frame); }

  int32_t GetHashCode() const;
  bool operator==(const HFSMAgentData& other) const {
    return Initializer == other.Initializer && Agent.Data.Root == other.Agent.Data.Root;
  }
};

/// Gives an entity several state machines.
struct HFSMCompoundAgent {
  /// None when there are none.
  FrameHeapRef<FrameHashSet<HFSMAgentData>> Collection;
  TD_RECORD(HFSMCompoundAgent, Collection)

  /// Copies the first machine that runs `root`; false, and a zeroed record, when none does.
  bool TryGetByHFSMRef(const Frame& frame, AssetRef<HFSMRoot> root, HFSMAgentData& record) const;
  /// Frees the set, and whichever of its blackboards are still there.
  void ClearPointers(Frame& frame, EntityRef entity);
  void OnRemoved(Frame& frame, EntityRef entity) { ClearPointers(frame, entity); }

  int32_t GetHashCode() const { return static_cast<int32_t>(Collection.Raw + 23281); }
  bool operator==(const HFSMCompoundAgent&) const = default;
};

// Behaviour trees, goal planning and utility agents don't run here. Their components hold nothing; they exist to keep
// their places in a game's order of component types.

struct BTAgent : Tag {
  TD_RECORD(BTAgent)
};

struct CompoundBTAgent : Tag {
  TD_RECORD(CompoundBTAgent)
};

struct GOAPAgent : Tag {
  TD_RECORD(GOAPAgent)
};

struct GOAPData : Tag {
  static constexpr bool kSingleton = true;
  TD_RECORD(GOAPData)
};

struct UTAgent : Tag {
  TD_RECORD(UTAgent)
};

}  // namespace tandemere::lockstep
