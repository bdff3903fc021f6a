/*
 * Checks that an entity whose countdown runs out vanishes from the predicted frame first and from
 * the verified frame once that catches up, with an announcement from each.
 */
#include <gmock/gmock.h>

#include "simulation/model/components/LifetimeComponents.h"
#include "simulation/model/events/SpaceEvents.h"
#include "tests/simulation/HeadlessGame.h"

namespace tandemere::sim {
namespace {

TEST(Lifetime, ACountdownEndsAnnouncesAndDestroysInOneTick) {
  HeadlessGame game;
  Frame& frame = game.Frame();
  const EntityRef character = game.CreateBareCharacter(PlayerRef::None, "ann");
  frame.Add(character, SelfDestruct{0.05_fp});
  game.Tick(2);
  EXPECT_FALSE(game.Predict().Exists(character));
  EXPECT_TRUE(frame.Exists(character));

  EXPECT_TRUE(game.TickInLockstep(1));
  EXPECT_FALSE(frame.Exists(character));
  const auto events = game.Events<EventPlayerEntityDestroyed>();
  ASSERT_EQ(events.size(), 2U) << "one predicted and one verified";
  EXPECT_EQ(events[1].PlayerInfo.AccountID.ToString(), "ann");
  // Both announcements must hash alike although they come from different frames, which marks them
  // as one and the same event.
  EXPECT_EQ(events[0].GetHashCode(), events[1].GetHashCode());
}

}  // namespace
}  // namespace tandemere::sim
