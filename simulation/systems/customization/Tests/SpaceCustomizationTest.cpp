/*
 * Sends edit commands as a player who has joined, and checks both the mark on the character and
 * the events.
 */
#include "simulation/model/commands/GeneralCommands.h"
#include "simulation/model/events/SpaceEvents.h"
#include "tests/simulation/Characters.h"

namespace tandemere::sim {
namespace {

TEST(SpaceCustomizationEdit, MarksTheEditorAndAnnouncesEveryStartAndStop) {
  HeadlessGame game;
  const PlayerInfo bob = JoinAt(game, 1, "bob");
  game.Send(bob.Player, SpaceCustomizationEditStartCmd());
  // A repeated start leaves the mark in place and is announced again.
  game.Send(bob.Player, SpaceCustomizationEditStartCmd());
  game.Tick(2);
  EXPECT_TRUE(game.Frame().Has<SpaceCustomization>(bob.EntityRef));
  EXPECT_EQ(game.Events<EventSpaceCustomizationEditStart>().size(), 2U);

  game.Send(bob.Player, SpaceCustomizationEditStopCmd());
  game.Tick();
  // One stop clears the mark even after two starts, as starts are not counted.
  EXPECT_FALSE(game.Frame().Has<SpaceCustomization>(bob.EntityRef));
  EXPECT_EQ(game.Events<EventSpaceCustomizationEditStop>().at(0).PlayerInfo.EntityRef, bob.EntityRef);
}

}  // namespace
}  // namespace tandemere::sim
