/*
 * Tests how a character's action states start, run, end and refuse requests, and what their
 * effects do, in a headless game. Force and Request are the two ways to change the state: the
 * first calls the performer directly, the second sends a command and runs a tick. Force also
 * clears the recorded events, so Fired and the event counts cover only what came after. The states
 * under Test# come from kAssets and have short, known times.
 */
#include "platform/lockstep/assets/AssetDatabase.h"
#include "platform/lockstep/physics/PhysicsBody3D.h"
#include "simulation/model/assets/ActionState.h"
#include "simulation/model/commands/CharacterCommands.h"
#include "simulation/model/components/LifetimeComponents.h"
#include "simulation/model/components/ToolComponents.h"
#include "simulation/model/events/SpaceEvents.h"
#include "tests/simulation/Characters.h"
#include "tests/support/LogCapture.h"

namespace tandemere::sim {
namespace {

// The actions #One to #Three each write their number into the avatar's first slot, which raises an event.
constexpr const char* kAssets = R"([
  {"class": "AtomicActionUpdateAvatarModsComponents", "name": "One", "UpdateComponentsData": {
    "WriteComponent": [true], "Components": [1, 99]}},
  {"base": "#One", "name": "Two", "UpdateComponentsData": {"Components": [2]}},
  {"base": "#One", "name": "Three", "UpdateComponentsData": {"Components": [3]}},

  {"class": "ActionStateAnimation", "name": "Rest", "Duration": 9, "Loop": true},
  {"class": "ActionStateAnimation", "name": "Instant", "AllNextStates": ["#Rest"], "CleanupAtomicActions": ["#Three"],
   "TimedAtomicActions": [{"AtomicAction": "#Two"}, {"AtomicAction": "#One"}, {"AtomicAction": "#One", "TimeIndex": 1}]},
  {"class": "ActionStateAnimation", "name": "Loop", "Duration": 0.11, "Loop": true, "AllNextStates": ["#Loop"],
   "TimedAtomicActions": [{"AtomicAction": "#One", "TimeIndex": 0.04}], "CleanupAtomicActions": ["#Three"]},
  {"class": "ActionStateAnimation", "name": "Stubborn", "Duration": 0.5, "NonInterruptible": true,
   "AllNextStates": ["#Rest", "#Loop"]},
  {"class": "ActionStateAnimation", "name": "Last", "Duration": 0.1},
  {"class": "ActionStateGroup", "name": "Nested", "Substates": [
    {"class": "ActionStateGroup", "Substates": ["#Rest", "#Loop"]}, "#Last"]},
  {"class": "ActionStateGroup", "name": "Empty", "AllNextStates": ["#Rest"]},

  {"class": "EntityPrototype", "name": "Ball", "Components": {
    "Transform3D": {}, "PhysicsBody3D": {"Mass": 2}, "TestLabel": {},
    "PhysicsCollider3D": {"Shape": {"Type": "Sphere", "Radius": 0.2}, "Layer": "Dynamic Objects"}}},
  {"class": "CharacterPhysicsData", "name": "Sprint"},
  {"class": "ActionStateAnimation", "name": "Throw", "Duration": 1, "TimedAtomicActions": [
    {"AtomicAction": {"class": "AtomicActionSpawn", "PrototypeRef": "#Ball", "PosOffset": [0, 1, 2],
                      "Velocity": [0, 0, 3]}},
    {"AtomicAction": {"class": "AtomicActionCreateImpulse", "posOffset": [0, 0, 1], "force": [0, 8, 4], "radius": 2}},
    {"AtomicAction": {"class": "AtomicActionChangeMovementProps", "Value": "#Sprint"}}]}
])";

AssetRefActionState State(const std::string& path) { return AssetRefActionState::FromPath(path); }

class ActionStates : public testing::Test {
 protected:
  /// Whatever the character is doing.
  void Force(const std::string& path) {
    // With the old state ended, none is left to refuse the new one. Clearing the events between
    // the two calls drops those of the old state's cleanup and keeps the new state's
    // ActionStateChanged.
    performer_.EndCurrentState(frame_, ann_);
    game_.ClearEvents();
    performer_.StartNewState(frame_, ann_, State(path));
  }
  void Request(const std::string& path) {
    ActionStateCmd command;
    command.AssetRefActionState = State(path);
    game_.Send(ann_.Player, command);
    game_.Tick();
  }
  std::string Current() const {
    return performer_.CurrentState.IsValid() ? frame_.Asset(performer_.CurrentState).Path : "";
  }
  std::vector<int> Fired() const {
    std::vector<int> numbers;
    for (const auto& event : game_.Events<EventAvatarModsComponentsUpdated>()) {
      numbers.push_back(event.AvatarMods.Components[0]);
    }
    return numbers;
  }

  // The order of these members matters, as they are initialised as declared: the frame comes from
  // the game, and the performer is found through the frame and the player.
  HeadlessGame game_{{.Assets = kAssets}};
  Frame& frame_ = game_.Frame();
  PlayerInfo ann_ = JoinAt(game_, 0, "ann");
  ActionPerformer& performer_ = frame_.Get<ActionPerformer>(ann_.EntityRef);
};

TEST_F(ActionStates, EmotesLastAsLongAsTheirClipsAndDancesUntilTheyAreStopped) {
  const std::pair<std::string, int> emotes[] = {{"Wave", 109}, {"Cheer", 103}, {"Clap", 109}, {"Bow", 115}};
  for (const auto& [name, ticks] : emotes) {
    Request("Characters/Actions#" + name);
    // Request has already run the first tick. For Wave, 1 + 107 makes 108 ticks with the emote
    // still on, and the 109th ends it.
    game_.Tick(ticks - 2);
    EXPECT_EQ(Current(), "Characters/Actions#" + name);
    game_.Tick();
    EXPECT_EQ(Current(), "Characters/Actions#Default");
  }
  for (const char* dance : {"Characters/Actions#DanceGroove", "Characters/Actions#DanceDisco"}) {
    Request(dance);
    game_.Tick(600);
    EXPECT_EQ(Current(), dance);
  }
  Request("Characters/Actions#Default");
  EXPECT_EQ(Current(), "Characters/Actions#Default");
}

TEST_F(ActionStates, TheTwoShippedListsOfSuccessorsAgree) {
  const auto successors = [&](const char* path) { return frame_.Asset(State(path)).AllNextStates; };
  std::vector expected = successors("Characters/Actions#Default");
  // Apart from their order, the two lists may differ only in Default itself, so a state added to
  // one has to be added to the other.
  expected.insert(expected.begin(), State("Characters/Actions#Default"));
  EXPECT_TRUE(std::ranges::is_permutation(successors("Characters/Actions#Interruptible"), expected));
}

TEST_F(ActionStates, AStateWithoutDurationFiresCleansUpAndMovesOnInOneTick) {
  Force("Test#Instant");
  game_.Tick();
  // #Two and #One are due at time 0 and fire in list order. The second #One, due at 1, isn't
  // reached, as the state ends in this tick, and the 3 comes from the cleanup.
  EXPECT_EQ(Fired(), (std::vector{2, 1, 3}));
  EXPECT_EQ(frame_.Get<AvatarMods>(ann_.EntityRef).Components[1], 0) << "not among the slots to write";
  EXPECT_EQ(Current(), "Test#Rest");
  EXPECT_EQ(game_.Events<EventActionStateChanged>().back().ActionPerformer.CurrentState, State("Test#Rest"));
}

TEST_F(ActionStates, ALoopFiresOnEachPassAndCleansUpOnlyWhenItIsRestarted) {
  Force("Test#Loop");
  game_.Tick(14);
  // Fourteen ticks make two passes of seven, and each pass fires once, when it gets beyond 0.04.
  EXPECT_EQ(Fired(), (std::vector{1, 1}));
  EXPECT_EQ(performer_.TimeIndex, 0) << "the time past the end is dropped";

  game_.Tick(2);
  Request("Test#Loop");
  // Two ticks are too few to reach 0.04 again, so only the 3 is added. It comes from the cleanup
  // as Loop, which lists itself as a successor, is restarted.
  EXPECT_EQ(Fired(), (std::vector{1, 1, 3}));
  EXPECT_EQ(performer_.TimeIndex, Frame::DeltaTime);
  EXPECT_EQ(game_.Events<EventActionStateChanged>().size(), 2U);
}

TEST_F(ActionStates, RefusalsAreSilentAndBadReferencesAreLogged) {
  testing_support::LogCapture log;
  // Loop doesn't list Rest, Rest lists nothing, and Stubborn does list Loop but is marked as not
  // interruptible.
  const std::pair<const char*, const char*> refused[] = {
      {"Test#Loop", "Test#Rest"}, {"Test#Rest", "Test#Rest"}, {"Test#Stubborn", "Test#Loop"}};
  for (const auto& [from, to] : refused) {
    Force(from);
    Request(to);
    EXPECT_EQ(Current(), from);
    EXPECT_EQ(game_.Events<EventActionStateChanged>().size(), 1U);
  }
  game_.Tick(30);
  EXPECT_EQ(Current(), "Test#Rest") << "the stubborn state ran out";
  EXPECT_TRUE(log.Failures().empty());

  Force("Test#Last");
  // Last has no successor, so once its 0.1 is over the character has no state, and the requests
  // below fail for their references alone.
  game_.Tick(7);
  for (const char* path : {"Test#Missing", "Test#Ball"}) {
    log.Clear();
    Request(path);
    EXPECT_EQ(Current(), "");
    EXPECT_TRUE(log.Contains("StartNewState called with invalid assetRefActionState"));
  }
  frame_.Add<Destroy>(ann_.EntityRef);
  Force("Test#Rest");
  EXPECT_EQ(Current(), "");
}

TEST_F(ActionStates, AGroupLeadsToItsFirstAnimation) {
  const testing_support::LogCapture log;
  Force("Test#Nested");
  EXPECT_EQ(Current(), "Test#Rest");

  Force("Test#Empty");
  game_.Tick();
  EXPECT_TRUE(game_.Events<EventActionStateChanged>().empty());
  EXPECT_TRUE(log.Contains("Dead leaf state: Test#Empty."));
  EXPECT_TRUE(log.Contains("Trying to update within state 'Test#Empty' but it is not an ActionStateAnimation."));
  // The group is still the current state, and the request gets through because its AllNextStates
  // holds Rest.
  Request("Test#Rest");
  EXPECT_EQ(Current(), "Test#Rest");

  // A group that contains itself leads to no animation, so loading it has to fail.
  EXPECT_THROW(HeadlessGame({.Assets = R"([{"class": "ActionStateGroup", "name": "A", "Substates": ["#A"]}])"}),
               core::ContentError);
}

TEST_F(ActionStates, EffectsAreAimedTheWayTheCharacterFaces) {
  frame_.Get<Transform3D>(ann_.EntityRef).Rotation = FPQuaternion::Euler(0, 90, 0);
  Force("Test#Throw");
  game_.Tick();

  ASSERT_EQ(frame_.ComponentCount<TestLabel>(), 1);
  for (auto [ball, label, transform, body] : frame_.Filter<TestLabel, Transform3D, PhysicsBody3D>()) {
    EXPECT_LT(FPVector3::Distance(transform.Position, {2, 1, 0}), 0.02_fp);
    // Turned to face along x, the spawn velocity (0, 0, 3) becomes (3, 0, 0), and the force (0, 8,
    // 4) becomes (4, 8, 0), which a mass of 2 halves to (2, 4, 0). The ball is about 1.4 from the
    // push's centre at (1, 0, 0), within the radius of 2, and is there to be pushed because the
    // spawn comes first in the list.
    EXPECT_LT(FPVector3::Distance(body.Velocity, {3 + 2, 4, 0}), 0.02_fp) << body.Velocity;
  }
  EXPECT_LT(frame_.Get<PhysicsBody3D>(ann_.EntityRef).Velocity.Magnitude(), 0.1_fp) << "players aren't pushed";
  EXPECT_EQ(frame_.Get<CharacterPhysicsDataRef>(ann_.EntityRef).Value.Id, AssetGuid::FromPath("Test#Sprint"));
}

TEST_F(ActionStates, AFallHoldsTheCharacterUntilItIsOver) {
  // A reference into the frame, so each check below reads the flags as they are by then.
  const CharacterFlags& flags = frame_.Get<CharacterFlagsSet>(ann_.EntityRef).Flags;
  Request("Characters/Actions#SpinFallCCW");
  EXPECT_EQ(flags, CharacterFlags::MovementDisabled | CharacterFlags::RotationDisabled);
  ASSERT_TRUE(game_.TickUntil([&] { return Current() == "Characters/Actions#Default"; }));
  EXPECT_EQ(flags, CharacterFlags{});
}

}  // namespace
}  // namespace tandemere::sim
