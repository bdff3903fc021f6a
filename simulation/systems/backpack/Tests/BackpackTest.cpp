/*
 * Plays a headless game with one character and checks the backpack systems from outside, through
 * commands, raised events and components. Run clears the events before its tick, so an expectation
 * on EventIds covers what happened since the last command, including any ticks run after it. Draws
 * are checked against a copy of the frame's RNG that the test advances itself.
 */
#include <gmock/gmock.h>

#include "platform/lockstep/ecs/Simulation.h"
#include "platform/lockstep/physics/PhysicsBody3D.h"
#include "simulation/model/commands/GeneralCommands.h"
#include "simulation/model/components/BackpackComponents.h"
#include "simulation/systems/backpack/Tests/Items.h"
#include "tests/simulation/Characters.h"
#include "tests/support/LogCapture.h"

namespace tandemere::sim {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

class BackpackTest : public testing::Test {
 protected:
  /// Runs one tick with Ann's command, and keeps only that tick's events.
  void Run(const Command& command) {
    game_.ClearEvents();
    game_.Send(ann_.Player, command);
    game_.Tick();
  }
  void Play(RPSState hand) {
    PlayRPSCmd command;
    command.Value = hand;
    Run(command);
  }
  std::vector<int> EventIds() {
    std::vector<int> ids;
    for (const auto& event : game_.Simulation().Events().Raised()) ids.push_back(event->Id);
    return ids;
  }
  // Looked up anew at each call, since equipping another item replaces the entity. It is invalid
  // when nothing is equipped.
  EntityRef Item() { return frame_.Get<Backpack>(ann_.EntityRef).ItemInstance; }

  // The order of these members matters: the frame reference and the joined player are both
  // initialised from the game.
  HeadlessGame game_;
  Frame& frame_ = game_.Frame();
  const PlayerInfo ann_ = JoinAt(game_, 0, "ann");
};

TEST_F(BackpackTest, AnotherItemReplacesTheEquippedOneAndCancelsItsRoll) {
  Run(Equip("Dice"));
  const EntityRef die = Item();
  EXPECT_EQ(game_.Events<EventBackpackItemEquipped>().at(0).ItemInstance, die);
  EXPECT_EQ(frame_.Get<Owner>(die).Value, ann_.EntityRef);
  Run(StartDiceRollCmd());
  EXPECT_THAT(EventIds(), ElementsAre(EventDiceRollStarted::kId));

  // The same item, no item, and assets that are no items.
  EquipBackpackItemCmd action_state;
  action_state.BackpackItemData = AssetRefBackpackItemData::FromPath("Characters/Actions#Wave");
  // None of these may disturb the die or its running roll. The roll has to survive the loop, or
  // the next step would have nothing to cancel.
  for (const auto& command : {Equip("Dice"), EquipBackpackItemCmd(), Equip("Unicorn"), action_state}) {
    Run(command);
    EXPECT_THAT(EventIds(), IsEmpty());
    EXPECT_EQ(Item(), die);
  }

  Run(Equip("Coin"));
  // The order shows that the old item is put away completely, roll included, before the new one is
  // announced.
  EXPECT_THAT(EventIds(), ElementsAre(EventBackpackItemUnequipped::kId, EventDiceRollCanceled::kId,
                                      EventBackpackItemEquipped::kId));
  Run(UnequipBackpackItemCmd());
  EXPECT_FALSE(frame_.Exists(die));
  EXPECT_FALSE(Item().IsValid());
  Run(UnequipBackpackItemCmd());
  EXPECT_THAT(EventIds(), IsEmpty());
}

TEST_F(BackpackTest, ACoinDrawsOnceAFlipAndNotWhileItRests) {
  // A copy of the generator. Comparing it with the frame's own at the end reveals any draw too
  // many or too few.
  RNG expected = frame_.RNG;
  Run(FlipCoinCmd());
  Run(Equip("RPS"));
  Run(FlipCoinCmd());
  Run(Equip("Coin"));
  // Neither an empty backpack nor an item of another kind may cost a draw.
  EXPECT_EQ(frame_.RNG, expected);

  for (int flip = 0; flip < 6; ++flip) {
    Run(FlipCoinCmd());
    // Raw 32768 is one half in 1/65536 units, the same border as in FlipCoinSystem.
    const CoinState side = expected.Next().Raw < 32768 ? CoinState::Tails : CoinState::Heads;
    EXPECT_EQ(game_.Events<EventCoinFlipped>().at(0).CoinState, side);
    EXPECT_EQ(frame_.Get<Coin>(Item()).Value, side);
    // This flip meets the resting coin: it must raise nothing and leave the generator alone.
    Run(FlipCoinCmd());
    // 2.5 seconds are 150.04 ticks of 1092/65536.
    game_.Tick(149);
    EXPECT_THAT(EventIds(), IsEmpty());
    // 2.5 seconds are 163840 raw. The refused flip's tick and the 149 after it take off 150 * 1092
    // = 163800, which leaves 40, so the rest ends on this tick.
    game_.Tick();
    EXPECT_EQ(game_.Events<EventCooldownEnded>().at(0).EntityRef, Item());
  }
  EXPECT_EQ(frame_.RNG, expected);
}

TEST_F(BackpackTest, AHandStandsUntilItsRestIsOver) {
  Run(Equip("RPS"));
  Play(RPSState::Scissors);
  EXPECT_EQ(game_.Events<EventRPSSelected>().at(0).RPSState, RPSState::Scissors);
  Play(RPSState::Paper);
  // Long enough for the rest to run out. The refused Paper isn't kept for later, so the hand is
  // still Scissors afterwards.
  game_.Tick(130);
  EXPECT_THAT(EventIds(), ElementsAre(EventCooldownEnded::kId));
  EXPECT_EQ(frame_.Get<RPS>(Item()).Value, RPSState::Scissors);
  Play(RPSState::Paper);
  EXPECT_EQ(frame_.Get<RPS>(Item()).Value, RPSState::Paper);
}

TEST_F(BackpackTest, ANumberThatIsNoHandIsNotPlayed) {
  Run(Equip("RPS"));
  for (const int number : {-1, 3}) {
    Play(static_cast<RPSState>(number));
    EXPECT_THAT(EventIds(), ElementsAre());
    // An invalid number is consumed like any other request, but doesn't make the item rest.
    EXPECT_FALSE(frame_.Has<Cooldown>(Item()) || frame_.Has<SetRPS>(ann_.EntityRef));
  }
}

TEST_F(BackpackTest, ADieShowsAllSixFacesAndAnEarlyEndWaitsForItsRoll) {
  Run(Equip("Dice"));
  std::set<int> faces;
  for (int roll = 0; roll < 40; ++roll) {
    // Taken off by hand, so that the loop needn't wait out a rest between rolls.
    frame_.Remove<Cooldown>(Item());
    // With no roll running, this request stays on the character. The start in the next tick then
    // finds it, and the roll starts and completes within that one tick.
    Run(EndDiceRollCmd());
    Run(StartDiceRollCmd());
    ASSERT_THAT(EventIds(), ElementsAre(EventDiceRollStarted::kId, EventDiceRollComplete::kId));
    faces.insert(game_.Events<EventDiceRollComplete>()[0].Value);
  }
  // The set is sorted and free of duplicates, so this also rules out a 0 or a 7. Forty fair rolls
  // would miss some face with a chance of about 0.4 percent.
  EXPECT_THAT(faces, ElementsAre(1, 2, 3, 4, 5, 6));

  // The last roll left the die resting, so neither the start nor the end is announced, but the
  // roll must still be closed.
  Run(StartDiceRollCmd());
  EXPECT_THAT(EventIds(), IsEmpty());
  Run(EndDiceRollCmd());
  EXPECT_THAT(EventIds(), IsEmpty());
  EXPECT_FALSE(frame_.Has<DiceRolling>(ann_.EntityRef));
}

TEST_F(BackpackTest, ALostBallReturnsToItsOwnerIfItStillHasOne) {
  const testing_support::LogCapture log;
  game_.Steer(ann_.Player, {1, 0});
  game_.Tick(60);
  game_.Steer(ann_.Player, {});
  Run(Equip("BeachBall"));
  const EntityRef ball = Item();
  // The reference is read again after later ticks, so it depends on the ball's Transform3D staying
  // at the same address.
  FPVector3& position = frame_.Get<Transform3D>(ball).Position;
  const auto lose = [&] {
    position = {0, -100, 0};
    frame_.Get<PhysicsBody3D>(ball).AngularVelocity = {1, 2, 3};
  };

  lose();
  game_.Tick();
  const FPVector3 offset = position - frame_.Get<Transform3D>(ann_.EntityRef).Position;
  // The owner's rotation has already been applied to the asset's offset, so these numbers are
  // along the world axes.
  EXPECT_LT((offset - FPVector3(0.9_fp, 2, 1.2_fp)).Magnitude(), 0.02_fp);
  EXPECT_EQ(frame_.Get<PhysicsBody3D>(ball).Velocity, FPVector3());
  EXPECT_EQ(frame_.Get<PhysicsBody3D>(ball).AngularVelocity, FPVector3());

  // The ball's Owner now names an entity without a Backpack, so the ball must stay where it fell,
  // without a logged failure.
  frame_.Destroy(ann_.EntityRef);
  lose();
  game_.Tick();
  EXPECT_LT(position.Y, -99);
  EXPECT_THAT(log.Failures(), IsEmpty());
}

TEST_F(BackpackTest, ALeaversItemGoesWhenTheLeaveBegins) {
  Run(Equip("BeachBall"));
  const EntityRef ball = Item();
  LeaveCmd leave;
  leave.Reason = LeaveReason::Choice;
  Run(leave);
  EXPECT_THAT(game_.Events<EventBackpackItemUnequipped>(), SizeIs(1));

  // Falling out in the very tick in which it was put away.
  const testing_support::LogCapture log;
  // Raised by hand. The Backpack was cleared when the leave began, so the ball must not be placed
  // at its owner again.
  frame_.Signals.OnOutOfBounds(ball);
  game_.Tick();
  EXPECT_FALSE(frame_.Exists(ball));
  EXPECT_THAT(log.Failures(), IsEmpty());
}

}  // namespace
}  // namespace tandemere::sim
