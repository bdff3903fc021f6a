/*
 * Checks who is counted in a portal, who hears of it, and when the group departs. The tests move
 * characters by writing their transforms, and the portal notices on the next tick. Only Ann is
 * local, so events about Bob or Cat alone must not show up.
 */
#include <gmock/gmock.h>

#include "simulation/model/components/PortalComponents.h"
#include "simulation/model/events/SpaceEvents.h"
#include "tests/simulation/Characters.h"

namespace tandemere::sim {
namespace {

using testing::IsEmpty;
using testing::SizeIs;

/// Ann, on this device, and Bob stand where a portal has just opened.
class Portal : public testing::Test {
 protected:
  int Members() { return game_.Frame().Get<PortalMembers>(portal_).GetCount(game_.Frame()); }
  void StepOut(const PlayerInfo& player) { game_.Frame().Get<Transform3D>(player.EntityRef).Position.Z = 10; }

  HeadlessGame game_{{.Portals = true}};
  const PlayerInfo ann_ = JoinAt(game_, 0, "ann", {0.5_fp, 0, 0});
  const PlayerInfo bob_ = JoinAt(game_, 1, "bob", {-1, 0, 0});
  const EntityRef portal_ = game_.Create("Portals/Portal#Entity");
};

TEST_F(Portal, OnlyTheLeaversOwnDeviceHearsThatTheyLeft) {
  const PlayerInfo cat = JoinAt(game_, 2, "cat", {0, 0, 1});
  EXPECT_EQ(Members(), 3);
  StepOut(bob_);
  game_.Tick();
  EXPECT_THAT(game_.Events<EventPlayerLeftPortal>(), IsEmpty());

  StepOut(ann_);
  game_.Tick();
  const auto left = game_.Events<EventPlayerLeftPortal>();
  ASSERT_THAT(left, SizeIs(1));
  EXPECT_EQ(left[0].PlayerEntity, ann_.EntityRef);
  // Bob and Ann are both out by now, which leaves Cat.
  EXPECT_EQ(left[0].MembersCount, 1);

  // A destroyed character has no chance to step out, yet must not linger in the list.
  game_.Frame().Destroy(cat.EntityRef);
  game_.Tick();
  EXPECT_EQ(Members(), 0);
}

TEST_F(Portal, TheCountdownStartsOverOnceItHasStoodEmpty) {
  game_.Tick(200);
  StepOut(ann_);
  StepOut(bob_);
  game_.Tick(5);
  game_.Frame().Get<Transform3D>(ann_.EntityRef).Position.Z = 0;
  // Had the countdown merely paused, the 200 ticks from before would make this 430 and the group
  // would be gone. It departs between 230 and 250 ticks after Ann's return, alone, as Bob stayed
  // out.
  game_.Tick(230);
  EXPECT_THAT(game_.Events<EventPortalActivated>(), IsEmpty());
  game_.Tick(20);
  EXPECT_EQ(game_.Events<EventPortalActivated>().at(0).MembersCount, 1);
}

TEST_F(Portal, ItShutsAfterADepartureAndDrawsANewSeedForTheNext) {
  const auto departures = [&] { return game_.Events<EventPortalActivated>(); };
  ASSERT_TRUE(game_.TickUntil([&] { return departures().size() == 1; }));
  game_.Tick(300);
  // Nobody has moved, so the list was emptied by the portal itself. The second departure shows
  // that it opened again and counted them anew, and clearing raised no leave events.
  EXPECT_EQ(Members(), 0);

  ASSERT_TRUE(game_.TickUntil([&] { return departures().size() == 2; }));
  EXPECT_NE(departures()[0].SessionSeed, departures()[1].SessionSeed);
  EXPECT_THAT(game_.Events<EventPlayerLeftPortal>(), IsEmpty());
}

}  // namespace
}  // namespace tandemere::sim
