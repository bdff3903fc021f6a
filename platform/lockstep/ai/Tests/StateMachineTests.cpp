/*
 * Runs small machines written as JSON inside a simulated game and checks what they did. `State`,
 * `Go` and `Cue` build the text; `Machine` loads it, creates one entity and starts its blackboard
 * and agent. Its `Update` sets the "Cue" that guards most transitions and then steps the machine
 * once. The states' actions append to a string in the frame's scratch, so one comparison covers
 * both which actions ran and in what order. The blackboard tests use the same fixture for its
 * prepared entity.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/Errors.h"
#include "platform/lockstep/ai/AIBlackboard.h"
#include "platform/lockstep/ai/HFSMRoot.h"
#include "platform/lockstep/ecs/Schema.h"
#include "tests/lockstep/TestGame.h"

namespace tandemere::lockstep::test {

/// Appends its text to the simulation's diary.
struct Note final : AIAction {
  std::string Text;
  TD_RECORD(Note, Text)

  void Update(Frame& frame, EntityRef, const AIContext&) const override { frame.Scratch<std::string>() += Text + " "; }
};

// Destroys its own entity in the middle of an update, to show what the runner does with the
// actions and transitions that follow.
struct Vanish final : AIAction {
  void Update(Frame& frame, EntityRef entity, const AIContext&) const override { frame.Destroy(entity); }
};

/// True while the blackboard's "Cue" has this value.
struct OnCue final : HFSMDecision {
  int32_t Cue = 0;
  TD_RECORD(OnCue, Cue)

  bool Decide(Frame& frame, EntityRef entity, const AIContext& context) const override {
    return context.BlackboardOf(frame, entity).Get<int32_t>(frame, "Cue") == Cue;
  }
};

// Takes its input through a parameter of its own, so sources can be nested: with "Cue" at 5 in the
// blackboard it gives 10.
struct Doubled final : AIFunctionOf<int32_t> {
  AIParam<int32_t> Of;
  TD_RECORD(Doubled, Of)

  int32_t Execute(Frame& frame, EntityRef entity, const AIContext& context) const override {
    return 2 * Of.Resolve(frame, entity, context);
  }
};

namespace {

// Two steps make 0.5 and five make 1.25, the two thresholds of the timing test.
constexpr FP kStep = 0.25_fp;

std::string Cue(int cue) { return fmt::format(R"({{"class": "OnCue", "Cue": {}}})", cue); }
std::string Go(const std::string& to, const std::string& when) {
  return fmt::format(R"({{"To": "{}", "When": {}}})", to, when);
}

/// A state that notes "+label" on entry, "label" on update and "-label" on exit.
std::string State(const std::string& label, const std::string& transitions = "", const std::string& children = "") {
  // Argument 0 serves the label and all three notes, and doubled braces come out single.
  // `transitions` and `children` are pasted between brackets as they are, so callers join several
  // with commas, and the default gives an empty list.
  return fmt::format(R"({{"Label": "{0}", "OnEnter": [{{"class": "Note", "Text": "+{0}"}}],
      "OnUpdate": [{{"class": "Note", "Text": "{0}"}}], "OnExit": [{{"class": "Note", "Text": "-{0}"}}],
      "Transitions": [{1}], "Children": [{2}]}})",
                     label, transitions, children);
}

/// One entity that runs a machine of the given states.
class Machine {
 public:
  // Content is loaded while `device_` is constructed, so a bad machine throws before there is an
  // entity. The blackboard is initialised before `Init`, because entry actions may already use it.
  explicit Machine(const std::string& states) : device_(MakeGame(), Content(states)) {
    Entity = Frame().Create(AssetRef<EntityPrototype>::FromPath("Content#Single"));
    Board().Initialize(Frame(), Initializer());
    HFSMManager::Init(Frame(), Agent(), Entity);
  }

  lockstep::Frame& Frame() { return *device_.Frame; }
  std::unique_ptr<lockstep::Frame> NewFrame() { return device_.Simulation.CreateFrame(); }
  AIBlackboardComponent& Board() { return Frame().Get<AIBlackboardComponent>(Entity); }
  HFSMAgent& Agent() { return Frame().Get<HFSMAgent>(Entity); }
  const AIBlackboardInitializer& Initializer() { return device_.Assets.Get<AIBlackboardInitializer>("Content#Start"); }
  std::string Label() { return Frame().Asset(Agent().Data.CurrentState).Label; }
  // Empties the diary as it reads it, so each call returns what was noted since the last one.
  std::string TakeDiary() { return std::exchange(Frame().Scratch<std::string>(), ""); }

  /// One update; returns what its actions noted.
  std::string Update(int32_t cue = 0) {
    // Drops older notes, such as those of the entry actions that `Init` ran.
    TakeDiary();
    // Written at each update, so a cue holds for one update unless it is passed again; the default
    // of 0 withdraws it.
    Board().Set(Frame(), "Cue", cue);
    HFSMManager::Update(Frame(), kStep, Agent(), Entity);
    return TakeDiary();
  }

  EntityRef Entity;

 private:
  const TestGame& MakeGame() {
    game_.AddTypes = [](Schema& schema) {
      HFSMManager::RegisterAssets(schema);
      schema.AddComponent<AIBlackboardComponent>();
      schema.AddComponent<HFSMAgent>();
      schema.AddComponent<HFSMCompoundAgent>();
      schema.AddAsset<Doubled>();
      schema.AddAsset<Note>();
      schema.AddAsset<OnCue>();
      schema.AddAsset<Vanish>();
    };
    return game_;
  }

  static std::string Content(const std::string& states) {
    // The given states become the top level of the last asset, "Machine", to which both prototypes
    // refer. Only the agent of "Single" has a config with "Pace", so tests that read it run on
    // that entity.
    return R"([{"class": "Map", "name": "Map"}, {"class": "SimulationConfig", "name": "Config"},
      {"class": "AIBlackboard", "name": "Layout", "Entries": [
        {"Key": "Cue", "Type": "Integer"}, {"Key": "Count", "Type": "Integer"}, {"Key": "On", "Type": "Boolean"},
        {"Key": "Pulse", "Type": "Byte"}, {"Key": "Speed", "Type": "FP"}, {"Key": "Stick", "Type": "Vector2"},
        {"Key": "Home", "Type": "Vector3"}, {"Key": "Friend", "Type": "EntityRef"}, {"Key": "Map", "Type": "AssetRef"}]},
      {"class": "AIBlackboardInitializer", "name": "Start", "Board": "#Layout", "InitialValues": {
        "Count": {"Integer": -3}, "On": {"Boolean": true}, "Pulse": {"Byte": 255}, "Stick": {"Vector2": [1, -2]},
        "Home": {"Vector3": [1, 2, 3]}, "Map": {"AssetRef": "#Map"}}},
      {"class": "EntityPrototype", "name": "Single", "Components": {"AIBlackboardComponent": {"Board": "#Layout"},
        "HFSMAgent": {"Root": "#Machine", "Config": {"Values": {"Pace": {"FP": 0.5}}}}}},
      {"class": "EntityPrototype", "name": "Compound", "Components": {"HFSMCompoundAgent": {"Collection": [
        {"Initializer": "#Start", "Agent": {"Root": "#Machine"}}, {"Initializer": "#Start", "Agent": {"Root": "#Machine"}},
        {"Agent": {"Root": {"name": "Spare", "States": [{"Label": "Only"}]}}}]}}},
      {"class": "HFSMRoot", "name": "Machine", "States": [)" +
           states + "]}]";
  }

  // Must stay ahead of `device_`: members are constructed in the order of declaration, and
  // `MakeGame` fills and returns this one for the constructor of the other.
  TestGame game_;
  Device device_;
};

// With cue 2 in A1, both A and A1 have a transition that holds; A is asked first, and its target
// B2 is entered in place of B's default B1. Cue 5 then moves B from B2 to B1 without leaving B. On
// the next update B1 is already active, so B goes on to its second transition and leads to A.
TEST(StateMachine, EntersAndLeavesOnlyTheStatesBelowTheCommonParent) {
  Machine machine(State("A", Go("B2", Cue(2)),
                        State("A1", Go("A2", Cue(1)) + "," + Go("A2", Cue(2))) + "," +
                            State("A2", Go("A2", Cue(3)) + "," + Go("A", Cue(4)) + "," + Go("B", Cue(4)))) +
                  "," + State("B", Go("B1", Cue(5)) + "," + Go("A", Cue(5)), State("B1") + "," + State("B2")));
  EXPECT_EQ(machine.TakeDiary(), "+A +A1 ");
  EXPECT_EQ(machine.Update(), "A A1 ");
  EXPECT_EQ(machine.Update(1), "A A1 -A1 +A2 ");
  EXPECT_EQ(machine.Update(3), "A A2 -A2 +A2 ") << "a state restarts itself";
  EXPECT_EQ(machine.Update(4), "A A2 -A2 -A +A +A1 ") << "the first transition wins, and restarts the parent";
  EXPECT_EQ(machine.Update(2), "A A1 -A1 -A +B +B2 ") << "the parent's transition comes before the child's";
  EXPECT_EQ(machine.Update(5), "B B2 -B2 +B1 ");
  EXPECT_EQ(machine.Update(5), "B B1 -B1 -B +A +A1 ") << "a parent passes over the child that is already active";
  EXPECT_EQ(machine.Label(), "A1");
}

TEST(StateMachine, EachLevelKeepsItsOwnTime) {
  const std::string after = R"({"class": "TimeInStateDecision", "Seconds": )";
  const std::string paced = after + R"({"Config": "Pace"}})";
  Machine machine(State("Busy", Go("Done", after + "1.25}"),
                        State("Tick", Go("Tock", paced)) + "," + State("Tock", Go("Tick", paced))) +
                  "," + State("Done"));
  // After two steps "Tick" reaches 0.5 and gives way to "Tock", which does the same two steps
  // later. "Busy" stays active through both moves, so its time runs on to 1.25 at the fifth step
  // and its own transition fires. `Data.Time` starts again at 0 with each move, whichever level it
  // happens on.
  const std::pair<const char*, FP> expected[] = {
      {"Tick", kStep}, {"Tock", 0}, {"Tock", kStep}, {"Tick", 0}, {"Done", 0}};
  for (const auto& [label, time] : expected) {
    machine.Update();
    EXPECT_EQ(machine.Label(), label);
    EXPECT_EQ(machine.Agent().Data.Time, time);
  }
}

TEST(StateMachine, CombinesDecisions) {
  // Holds for cue 1 or 2, but not for 1. Cue 0 fails the `OrDecision`, cue 1 fails the
  // `NotDecision`, and cue 2 passes all three parts.
  const std::string when = fmt::format(R"({{"class": "AndDecision", "Decisions": [{{"class": "AlwaysDecision"}},
      {{"class": "OrDecision", "Decisions": [{0}, {1}]}}, {{"class": "NotDecision", "Decision": {0}}}]}})",
                                       Cue(1), Cue(2));
  Machine machine(State("A", Go("B", when)) + "," + State("B"));
  EXPECT_EQ(machine.Update(0), "A ");
  EXPECT_EQ(machine.Update(1), "A ");
  EXPECT_EQ(machine.Update(2), "A -A +B ");
}

TEST(StateMachine, ParametersSeeWhatWasWrittenEarlierInTheSameUpdate) {
  Machine machine(R"({"Label": "A", "OnUpdate": [
      {"class": "SetValueAction", "Key": "Cue", "Value": {"Integer": 5}},
      {"class": "SetValueAction", "Key": "Count", "Value": {"Function": {"class": "Doubled", "Of": {"Blackboard": "Cue"}}}},
      {"class": "SetValueAction", "Key": "Speed", "Value": {"Config": "Pace"}}]})");
  // The fixture sets "Cue" to 0 before the step, so a "Count" of 10 can only come from the 5 that
  // the first action wrote.
  machine.Update();
  EXPECT_EQ(machine.Board().Get<int32_t>(machine.Frame(), "Count"), 10);
  EXPECT_EQ(machine.Board().Get<FP>(machine.Frame(), "Speed"), 0.5_fp);
}

TEST(StateMachine, StopsWhenAnActionDestroysItsEntity) {
  Machine machine(R"({"Label": "A", "OnUpdate": [{"class": "Vanish"}, {"class": "Note"}], "Transitions": [)" +
                  Go("A", Cue(0)) + "]}");
  // `Note` would add at least its space, so an empty diary shows that the action after `Vanish`
  // was skipped. Cue 0 matches the transition, so only the check for the entity keeps its decision
  // from being asked.
  EXPECT_EQ(machine.Update(), "");
  EXPECT_EQ(machine.Frame().Heap().LiveCount(), 0);
}

TEST(StateMachine, ACompoundAgentsMachinesHaveTheirOwnBlackboards) {
  Machine machine(State("A", Go("B", Cue(1))) + "," + State("B"));
  Frame& frame = machine.Frame();
  // Taken before the compound entity exists, so that the last check can tell whether destroying it
  // gave back all its collections.
  const int collections_before = frame.Heap().LiveCount();
  const EntityRef entity = frame.Create(AssetRef<EntityPrototype>::FromPath("Content#Compound"));
  const HFSMCompoundAgent& compound = frame.Get<HFSMCompoundAgent>(entity);
  // The prototype lists three entries, of which the third is the only one without an
  // "Initializer".
  ASSERT_EQ(frame.Elements(compound.Collection).size(), 2U);

  HFSMAgentData& first = frame.Resolve(compound.Collection)[0];
  first.Blackboard.Initialize(frame, machine.Initializer());
  first.Blackboard.Set(frame, "Cue", 1);
  HFSMManager::Init(frame, first.Agent, entity);
  // The element's own context is passed along, so that `OnCue` reads the cue that was set in
  // `first.Blackboard`.
  HFSMManager::Update(frame, kStep, first.Agent, entity, first.GetContext());
  HFSMAgentData found;
  ASSERT_TRUE(compound.TryGetByHFSMRef(frame, machine.Agent().Data.Root, found));
  // Both elements have this root but only the first was started, so finding "B" also shows that
  // the search returns the first match.
  EXPECT_EQ(frame.Asset(found.Agent.Data.CurrentState).Label, "B");
  EXPECT_FALSE(compound.TryGetByHFSMRef(frame, {}, found));
  // The fixture's entity runs the same root asset and is still in A, because the current state
  // belongs to the agent and not to the shared machine.
  EXPECT_EQ(machine.Update(), "A ");

  frame.Destroy(entity);
  EXPECT_EQ(frame.Heap().LiveCount(), collections_before);
}

TEST(StateMachine, BadMachinesFailTheLoad) {
  std::string deep = State("Leaf");
  // Wraps the leaf in `kMaxStateDepth` parents, which puts it at level `kMaxStateDepth`, the first
  // that `AddNode` refuses.
  for (int level = 0; level < kMaxStateDepth; ++level) deep = State(std::to_string(level), "", deep);
  const std::pair<std::string, const char*> cases[] = {
      {"", "needs a state"},
      {State("A", "", State("A")), "label of its own"},
      {State("A", Go("Z", Cue(0))), "unknown state \"Z\""},
      {State("A", Go("A", "null")), "When"},
      {State("A", Go("A", R"({"class": "Note"})")), "HFSMDecision"},
      {deep, "too deeply"},
  };
  for (const auto& [states, complaint] : cases) {
    EXPECT_THAT([json = states] { Machine machine(json); },
                testing::ThrowsMessage<core::ContentError>(testing::HasSubstr(complaint)));
  }
}

TEST(Blackboard, HoldsAllEightTypesThroughASnapshot) {
  Machine machine(State("A"));
  // "Start" gives no value to "Friend" or "Speed", so they are set here, before the snapshot is
  // taken.
  machine.Board().Set(machine.Frame(), "Friend", machine.Entity);
  machine.Board().Set(machine.Frame(), "Speed", -1.5_fp);
  const std::unique_ptr<Frame> restored = machine.NewFrame();
  restored->Restore(machine.Frame().Snapshot());
  // Written after the snapshot, so the -3 read below shows that the restored frame has its own
  // copy of the entries.
  machine.Board().Set(machine.Frame(), "Count", 99);

  const Frame& frame = *restored;
  const AIBlackboardComponent& board = frame.Get<AIBlackboardComponent>(machine.Entity);
  EXPECT_TRUE(board.Get<bool>(frame, "On"));
  EXPECT_EQ(board.Get<uint8_t>(frame, "Pulse"), 255);
  EXPECT_EQ(board.Get<int32_t>(frame, "Count"), -3);
  EXPECT_EQ(board.Get<FP>(frame, "Speed"), -1.5_fp);
  EXPECT_EQ(board.Get<FPVector2>(frame, "Stick"), (FPVector2{1, -2}));
  EXPECT_EQ(board.Get<FPVector3>(frame, "Home"), (FPVector3{1, 2, 3}));
  EXPECT_EQ(board.Get<EntityRef>(frame, "Friend"), machine.Entity);
  EXPECT_EQ(board.Get<AssetRef<Map>>(frame, "Map"), AssetRef<Map>::FromPath("Content#Map"));
}

TEST(Blackboard, RefusesWrongKeysAndTypesAndMayBeFreedTwice) {
  Machine machine(State("A"));
  Frame& frame = machine.Frame();
  // The copied component still refers to the same entries, which is why reading through it throws
  // once the original has been freed.
  AIBlackboardComponent copy = machine.Board();
  EXPECT_THROW(copy.GetValue(frame, "Missing"), core::OutOfRangeError);
  EXPECT_THROW(copy.Get<FP>(frame, "Count"), core::InvalidOperationError);
  EXPECT_THROW(copy.Set(frame, "Count", true), core::InvalidOperationError);

  machine.Board().Free(frame);
  machine.Board().Free(frame);
  EXPECT_THROW(copy.GetValue(frame, "Count"), core::InvalidOperationError);
  machine.Board().Initialize(frame, machine.Initializer());
  // This copy refers to the entries that were freed earlier. Freeing it must leave alone those
  // that the second `Initialize` made, so "Count" is still -3.
  copy.Free(frame);
  EXPECT_EQ(machine.Board().Get<int32_t>(frame, "Count"), -3);
}

}  // namespace
}  // namespace tandemere::lockstep::test
