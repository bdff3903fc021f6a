/*
 * Runs whole online games and checks what each player's device sees of them. A test joins players
 * to an OnlineGame, steers them or sends commands, lets the game run for some seconds, and then
 * reads the players' event lists and frames. A list has to be fetched with Listen before the
 * events it should hold are caused. In the first two tests one player joins late, into a game
 * already under way.
 */
#include <gmock/gmock.h>

#include "platform/lockstep/physics/PhysicsBody3D.h"
#include "simulation/model/components/BackpackComponents.h"
#include "simulation/model/components/KickComponents.h"
#include "simulation/model/components/PortalComponents.h"
#include "simulation/model/events/SpaceEvents.h"
#include "simulation/systems/backpack/Tests/Items.h"
#include "tests/simulation/Characters.h"
#include "tests/simulation/OnlineGame.h"
#include "tests/support/LogCapture.h"

namespace tandemere::sim {
namespace {

using namespace std::chrono_literals;
using testing::IsEmpty;
using testing::SizeIs;

TEST(SpaceSession, EveryoneSeesTheSameCoinAndDie) {
  const testing_support::LogCapture log;
  OnlineGame game;
  OnlinePlayer& ann = game.Join("ann");
  OnlinePlayer& bob = game.Join("bob");
  ann.Send(Equip("Coin"));
  bob.Send(Equip("Dice"));
  game.Run(1s);
  OnlinePlayer& late = game.Join("late");
  const std::array coins{&ann.Listen<EventCoinFlipped>(), &bob.Listen<EventCoinFlipped>(),
                         &late.Listen<EventCoinFlipped>()};
  const std::array dice{&ann.Listen<EventDiceRollComplete>(), &bob.Listen<EventDiceRollComplete>(),
                        &late.Listen<EventDiceRollComplete>()};

  constexpr int kRounds = 8;
  for (int round = 0; round < kRounds; ++round) {
    ann.Send(FlipCoinCmd());
    bob.Send(StartDiceRollCmd());
    bob.Send(EndDiceRollCmd());
    game.Run(3s);
  }

  std::set<CoinState> sides;
  std::set<int> faces;
  for (int device = 0; device < 3; ++device) {
    // Asserted rather than expected, as the at() calls below need all eight entries. Eight rounds
    // must give eight results on each device.
    ASSERT_THAT(*coins[device], SizeIs(kRounds));
    ASSERT_THAT(*dice[device], SizeIs(kRounds));
    for (int round = 0; round < kRounds; ++round) {
      EXPECT_EQ(coins[device]->at(round).CoinState, coins[0]->at(round).CoinState);
      EXPECT_EQ(dice[device]->at(round).Value, dice[0]->at(round).Value);
      sides.insert(coins[device]->at(round).CoinState);
      faces.insert(dice[device]->at(round).Value);
    }
  }
  // A coin or die stuck on one result would pass the comparisons above, so both sides and at least
  // three faces must turn up.
  EXPECT_EQ(sides.size(), 2U);
  EXPECT_GT(faces.size(), 2U);
  EXPECT_TRUE(game.Agrees());
  EXPECT_THAT(log.Failures(), IsEmpty());
}

TEST(SpaceSession, AKickedBallFreezesAndThenFliesAwayFromTheKicker) {
  OnlineGame game;
  OnlinePlayer& ann = game.Join(PlayerAt("ann", {0, 0, -10}));
  ann.Send(Equip("BeachBall"));
  game.Run(4s);
  OnlinePlayer& late = game.Join(PlayerAt("late", {5, 0, 0}));
  const auto& stops = late.Listen<EventHitStop>();
  // Looked up in one player's frame and used in the other's too, so the reference has to mean the
  // same ball on both devices.
  const EntityRef ball = late.Frame().Get<Backpack>(CharacterOf(late.Frame(), "ann")).ItemInstance;
  const FPVector3 rest = late.Frame().Get<Transform3D>(ball).Position;

  ann.Steer({-0.8_fp, 0.6_fp});
  ASSERT_TRUE(game.RunUntil([&] { return ann.Frame().Has<HitStop>(ball); }));
  ann.Steer({});
  EXPECT_EQ(ann.Frame().Get<PhysicsBody3D>(ball).Velocity, FPVector3());
  game.Run(2s);

  ASSERT_THAT(stops, testing::Not(IsEmpty()));
  EXPECT_EQ(stops[0].Entity, ball);
  const FPVector3 flown = late.Frame().Get<Transform3D>(ball).Position - rest;
  // The axis is the steering (-0.8, 0.6) laid on the ground as x and z. Its length is one, as 0.64
  // + 0.36 = 1, so the product is the distance flown along it. The axis in the next check is at
  // right angles to it, as -0.48 + 0.48 = 0.
  EXPECT_GT(FPVector3::Dot(flown, {-0.8_fp, 0, 0.6_fp}), 5);
  // She is still turning towards the ball as she reaches it, which sends it a few degrees aside.
  EXPECT_LT(FPMath::Abs(FPVector3::Dot(flown, {0.6_fp, 0, 0.8_fp})), 1);
  EXPECT_TRUE(game.Agrees());
}

class PortalSession : public testing::TestWithParam<bool> {};

TEST_P(PortalSession, TwoPlayersInThePlazasPortalDepartOnceIfTheFeatureIsOn) {
  const bool enabled = GetParam();
  OnlineGame game({.Map = "Maps/Clubs_Large", .Portals = enabled});
  OnlinePlayer& onlooker = game.Join("onlooker");
  // Takes the first portal that the filter finds, so the map must hold at least one.
  const auto [portal, members, place] = *onlooker.Frame().Filter<PortalMembers, Transform3D>().begin();
  const FPVector3 center = place.Position;
  const auto& unheard = onlooker.Listen<EventPortalActivated>();
  const auto& anns = game.Join(PlayerAt("ann", center + FPVector3(0.5_fp, 0, 0))).Listen<EventPortalActivated>();
  const auto& bobs = game.Join(PlayerAt("bob", center - FPVector3(0.5_fp, 0, 0))).Listen<EventPortalActivated>();
  game.Run(8s);

  EXPECT_TRUE(game.Agrees());
  EXPECT_THAT(unheard, IsEmpty());
  EXPECT_EQ(onlooker.Frame().Has<FeatureFlagInactive>(portal), !enabled);
  ASSERT_THAT(anns, SizeIs(enabled ? 1 : 0));
  ASSERT_THAT(bobs, SizeIs(enabled ? 1 : 0));
  // With the feature off the lists are empty, so the indexing below must not be reached.
  if (!enabled) return;
  EXPECT_EQ(anns[0].Entity, portal);
  EXPECT_EQ(anns[0].MembersCount, 2);
  EXPECT_EQ(bobs[0].MembersCount, 2);
  EXPECT_EQ(anns[0].SessionSeed, bobs[0].SessionSeed);
}

INSTANTIATE_TEST_SUITE_P(Flag, PortalSession, testing::Bool());

}  // namespace
}  // namespace tandemere::sim
