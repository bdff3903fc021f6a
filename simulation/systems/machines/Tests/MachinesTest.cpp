/*
 * Tests state machines from the outside, by steering a character or creating an entity from test
 * assets, ticking the game and reading what the machines left on blackboards and components. The
 * fixture follows the movement machine of one character; the last test runs several machines on
 * one entity in both player models.
 */
#include "platform/lockstep/ai/HFSMAgent.h"
#include "platform/lockstep/physics/PhysicsCollider3D.h"
#include "simulation/model/components/CharacterComponents.h"
#include "simulation/systems/machines/Machines.h"
#include "tests/simulation/Characters.h"

namespace tandemere::sim {
namespace {

using enum CharacterMovementState;

class MovementMachine : public testing::Test {
 protected:
  template <class T>
  T Published(std::string_view key) {
    return frame_.Get<AIBlackboardComponent>(ann_.EntityRef).Get<T>(frame_, key);
  }
  /// The states that are shown over the next ticks, without repeats.
  std::vector<CharacterMovementState> StatesDuring(int ticks) {
    std::vector<CharacterMovementState> states;
    for (int tick = 0; tick < ticks; ++tick) {
      game_.Tick();
      const auto state = Published<CharacterMovementState>("State");
      // Drops only direct repeats, so a state that is left and entered again appears twice, as
      // Idle does after a jump.
      if (states.empty() || states.back() != state) states.push_back(state);
    }
    return states;
  }

  // The order of these members matters: the frame and the joined player are both initialised from
  // the game.
  HeadlessGame game_;
  Frame& frame_ = game_.Frame();
  PlayerInfo ann_ = JoinAt(game_, 0, "ann", {10, 0, 0});
};

TEST_F(MovementMachine, PublishesTheSticksSpeed) {
  EXPECT_EQ(Published<int32_t>("Frame"), 1) << "idle ever since the spawn";
  game_.Steer(ann_.Player, {0, 0.5_fp});
  EXPECT_EQ(StatesDuring(1), std::vector{Moving});
  EXPECT_EQ(Published<FP>("Speed"), 2.5_fp);
  // The published frame is the tick in which the state was entered, so it moves on from the 1 of
  // the spawn to the current tick.
  EXPECT_EQ(Published<int32_t>("Frame"), frame_.Number);

  game_.Steer(ann_.Player, {});
  EXPECT_EQ(StatesDuring(1), std::vector{Idle});
  EXPECT_EQ(Published<FP>("Speed"), 0);
}

TEST_F(MovementMachine, FollowsATapARunningJumpAndAFall) {
  game_.Hold(ann_.Player, InputButtons::Button0);
  game_.Tick();
  game_.Hold(ann_.Player, InputButtons::Button0, false);
  // The tick with the button down came before the recording, yet the list starts with Idle: the
  // jump shows a tick or more after the press.
  EXPECT_EQ(StatesDuring(40), (std::vector{Idle, Jumping, Falling, Idle}));

  game_.Steer(ann_.Player, {1, 0});
  game_.Hold(ann_.Player, InputButtons::Button0);
  // The button stays down from here on, but one press gives one jump: no second Jumping follows
  // the landing.
  EXPECT_EQ(StatesDuring(60), (std::vector{Moving, Jumping, Falling, Moving}));
  EXPECT_EQ(StatesDuring(90), (std::vector{Moving, Falling})) << "over the edge";
}

TEST_F(MovementMachine, ALockedCharacterIsIdleAtAnyHeightWhateverItsPlayerDoes) {
  game_.Steer(ann_.Player, {1, 0});
  game_.Hold(ann_.Player, InputButtons::Button0);
  // Gives the character time to leave the ground, so that the lock catches it in the air.
  game_.Tick(15);
  frame_.Add<InParty>(ann_.EntityRef);
  EXPECT_EQ(StatesDuring(30), std::vector{Idle});
  EXPECT_EQ(Published<FP>("Speed"), 0);
  EXPECT_GT(frame_.Get<Transform3D>(ann_.EntityRef).Position.Y, 1);
}

// Two dice on one entity, each with a blackboard of its own, and a third machine without any.
constexpr const char* kAssets = R"([
  {"class": "AIBlackboard", "name": "Layout",
   "Entries": [{"Key": "Roll", "Type": "Integer"}, {"Key": "Go", "Type": "Boolean"}]},
  {"class": "AIBlackboardInitializer", "name": "Stay", "Board": "#Layout"},
  {"base": "#Stay", "name": "Go", "InitialValues": {"Go": {"Boolean": true}}},
  {"class": "HFSMRoot", "name": "Die", "States": [
    {"Label": "Held", "Transitions": [{"To": "Cast", "When": {"class": "BoolDecision", "Value": {"Blackboard": "Go"}}}]},
    {"Label": "Cast", "OnEnter": [{"class": "SetValueAction", "Key": "Roll",
                                   "Value": {"Function": {"class": "RandomIntFunction", "Min": 1, "Max": 7}}}]}]},
  {"class": "HFSMRoot", "name": "Ghost", "States": [
    {"Label": "Faded", "OnUpdate": [{"class": "SetColliderActiveAction", "Value": false}]}]},
  {"name": "Gambler", "base": "Characters/Body", "Components": {"HFSMCompoundAgent": {"Collection": [
    {"Initializer": "#Stay", "Agent": {"Root": "#Die"}},
    {"Initializer": "#Go", "Agent": {"Root": "#Die"}},
    {"Agent": {"Root": "#Ghost"}}]}}}
])";

TEST(CompoundAgents, RunEachMachineOnItsOwnBlackboardInBothPlayerModels) {
  for (const GameMode mode : {GameMode::Standard, GameMode::TD2}) {
    HeadlessGame game({.Mode = mode, .Assets = kAssets});
    Frame& frame = game.Frame();
    // Counted before the gambler exists, so that the last check finds whatever its machines fail
    // to free.
    const int collections = frame.Heap().LiveCount();
    const EntityRef gambler = game.Create("Test#Gambler");
    // A copy of the generator, which replays the draw that the second machine should make.
    RNG expected = frame.RNG;
    ASSERT_TRUE(game.TickInLockstep(3));

    const auto machines = frame.Elements(frame.Get<HFSMCompoundAgent>(gambler).Collection);
    // The first die's "Go" is false, so it stays in Held and doesn't roll.
    EXPECT_EQ(machines[0].Blackboard.Get<int32_t>(frame, "Roll"), 0);
    EXPECT_EQ(machines[1].Blackboard.Get<int32_t>(frame, "Roll"), expected.Next(1, 7));
    // Equal generators after a single replayed draw show that nothing else drew in these ticks.
    EXPECT_EQ(frame.RNG, expected);
    EXPECT_FALSE(frame.Get<PhysicsCollider3D>(gambler).Enabled);

    frame.Destroy(gambler);
    EXPECT_EQ(frame.Heap().LiveCount(), collections);
  }
}

}  // namespace
}  // namespace tandemere::sim
