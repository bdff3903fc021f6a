/*
 * Plays the shipped Tag, Hexagon Jump and Fishing matches through joins, steering and commands,
 * and checks the events, scores and components that come of it. The base fixture joins the players
 * and has player 0 create the match, so a test body begins in a game whose match has just been
 * asked for. The fixtures for the modes add the moves and waits their tests share. Some tests also
 * change the frame directly between ticks, to move a character or to make one leave without a
 * command. Two tests use no fixture: one builds its own bare map, the other checks the fishing
 * rules by themselves.
 */
#include <gmock/gmock.h>

#include <array>

#include "platform/core/Format.h"
#include "platform/lockstep/ecs/Transform3D.h"
#include "simulation/model/assets/FishingData.h"
#include "simulation/model/commands/CharacterCommands.h"
#include "simulation/model/commands/FishingCommands.h"
#include "simulation/model/commands/GeneralCommands.h"
#include "simulation/model/components/CharacterComponents.h"
#include "simulation/model/components/FishingComponents.h"
#include "simulation/model/components/HexagonComponents.h"
#include "simulation/model/components/MatchComponents.h"
#include "simulation/model/helpers/FrameExtensions.h"
#include "tests/simulation/Characters.h"
#include "tests/support/LogCapture.h"

namespace tandemere::sim {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

/// A game of one mode on a shipped map, with its shipped match.
class MatchTest : public ::testing::Test {
 protected:
  MatchTest(GameMode mode, std::string map, std::string_view match, int players)
      : game_({.Mode = mode, .Map = std::move(map)}) {
    create_.EntityPrototype = AssetRefEntityPrototype::FromPath(match);
    for (int slot = 0; slot < players; ++slot) Join(slot);
    // A joining player's record only queues a spawn request, so these ticks give the characters
    // time to appear before the match is created.
    game_.Tick(3);
    game_.Send(Player(0), create_);
    game_.Tick();
  }

  void TearDown() override { EXPECT_THAT(log_.Failures(), IsEmpty()); }

  static PlayerRef Player(int slot) { return PlayerRef::FromSlot(slot); }
  void Join(int slot) { game_.Join(slot, core::Format("player {0}", slot)); }
  // Throws when no character holds the slot, which fails the test. A test that expects none asks
  // TryGetEntityByPlayer itself.
  EntityRef Character(int slot) { return FrameExtensions::TryGetEntityByPlayer(game_.Frame(), Player(slot)).value(); }
  // Looks the character up anew at each call, so it follows a slot whose character has been
  // replaced since the last one.
  template <class T>
  T& Of(int slot) {
    return game_.Frame().Get<T>(Character(slot));
  }
  template <class T>
  int Count() {
    return game_.Frame().ComponentCount<T>();
  }
  // Waits for an event newer than the call, so an earlier one of the same type doesn't count. This
  // lets a test wait for the start of a second round. False means that the time ran out: 11
  // seconds give it 660 ticks.
  template <class E>
  bool TickUntilEvent(int seconds) {
    const size_t before = game_.Events<E>().size();
    return game_.TickUntil([&] { return game_.Events<E>().size() > before; }, seconds * 60);
  }

  testing_support::LogCapture log_;
  HeadlessGame game_;
  // Kept after the constructor so that a test can send the same command again and see it refused.
  CreateEntityCmd create_;
};

class TagMatch : public MatchTest {
 protected:
  TagMatch() : MatchTest(GameMode::Tag, "Maps/TestYard", "Tag/Match#Entity", 3) {}

  // Call this only while someone is It: it takes the first entry of the filter without asking
  // whether there is one.
  int It() {
    return game_.Frame().Get<PlayerInfo>(std::get<0>(*game_.Frame().Filter<TagGameIt>().begin())).Player.Slot();
  }
  bool RespawnReaches(MatchRespawnState state) {
    return game_.TickUntil([&] { return game_.Frame().GetSingleton<MatchRespawnPlayers>().State == state; });
  }
  // Drops the height and maps the ground's X and Z to the stick's X and Y. Prey that is 3 away in
  // X and 4 in Z gives (0.6, 0.8). The direction holds only for the present positions, so call it
  // again each tick.
  void Chase(int hunter, int prey) {
    const FPVector3 way = Of<Transform3D>(prey).Position - Of<Transform3D>(hunter).Position;
    game_.Steer(Player(hunter), FPVector2{way.X, way.Z}.Normalized());
  }
};

TEST_F(TagMatch, ItIsPassedByContactNeverStraightBackAndTheLastItLoses) {
  ASSERT_TRUE(TickUntilEvent<EventOnPlayerSelectedAsIt>(11));
  EXPECT_EQ(game_.Frame().GetSingleton<MatchRound>().Value, 1);
  const int first = It();
  // With three slots the roles never coincide: if slot 2 is It first, slot 0 is the prey and slot
  // 1, from (2 + 2) % 3, the bystander.
  const int second = (first + 1) % 3;
  // The bystander waits out of the way.
  Of<Transform3D>((first + 2) % 3).Position += FPVector3{0, 0, -6};
  ASSERT_TRUE(game_.TickUntil([&] {
    Chase(first, second);
    return It() == second;
  }));
  // 80 ticks are a third of a second longer than the default YouAreItCooldown. The former It keeps
  // pushing towards the new one all the while, so a tag that went straight back would show.
  for (int tick = 0; tick < 80; ++tick) {
    Chase(first, second);
    game_.Tick();
    ASSERT_EQ(It(), second);
  }
  // Parts the two, so that no further touch passes It on before the time is up.
  game_.Steer(Player(first), {0, 0});
  Of<Transform3D>(first).Position += FPVector3{0, 0, 3};
  EXPECT_TRUE(game_.TickInLockstep(60));

  ASSERT_TRUE(TickUntilEvent<EventOnPlayerLost>(45));
  EXPECT_EQ(game_.Events<EventOnPlayerLost>().at(0).LoserPlayer.Player, Player(second));
  for (int slot = 0; slot < 3; ++slot) EXPECT_EQ(Of<Score>(slot).Value, slot == second ? 0 : 1);
  // The next start lies beyond the summary and another warm-up, in which the characters are taken
  // out and put back.
  ASSERT_TRUE(TickUntilEvent<EventOnMatchStarted>(17));
  EXPECT_EQ(Of<Score>(first).Value, 1) << "a score survives the warm-up's respawn";
}

TEST_F(TagMatch, SomeoneWhoJoinsDuringTheRespawnComesBackWithTheRest) {
  // At this point the characters are out of the space and being put back. The three expected below
  // are slots 0, 1 and 3, with nothing left over from slot 2.
  ASSERT_TRUE(RespawnReaches(MatchRespawnState::Spawning));
  game_.Disconnect(Player(2));
  Join(3);
  ASSERT_TRUE(TickUntilEvent<EventOnMatchStarted>(3));
  EXPECT_EQ(Count<PlayerInfo>(), 3);
  EXPECT_TRUE(FrameExtensions::TryGetEntityByPlayer(game_.Frame(), Player(3)));
}

TEST_F(TagMatch, SomeoneWhoDropsOutJustAsTheyArePutBackLeavesNoCharacterInTheirSlot) {
  ASSERT_TRUE(RespawnReaches(MatchRespawnState::Complete));
  game_.Disconnect(Player(2));
  game_.Tick(2);
  // A disconnected character normally stays in the space without a player, so the slot lookup
  // alone would prove little. The count of 2 shows that this one is really gone.
  EXPECT_EQ(Count<PlayerInfo>(), 2);
  EXPECT_FALSE(FrameExtensions::TryGetEntityByPlayer(game_.Frame(), Player(2)));
}

TEST_F(TagMatch, SomeoneWhoIsTakenOutWhileLyingDizzyCanMoveAfterwards) {
  ASSERT_TRUE(game_.TickUntil([&] { return game_.Frame().GetSingleton<MatchWarmupTimeLeft>().Value < 2.5_fp; }));
  ActionStateCmd fall;
  fall.AssetRefActionState = AssetRefActionState::FromPath("Characters/Actions#SpinFallCW");
  game_.Send(Player(0), fall);
  game_.Tick();
  // Without this check the last one would also pass if the fall had never taken hold.
  ASSERT_NE(Of<CharacterFlagsSet>(0).Flags, CharacterFlags{});
  ASSERT_TRUE(TickUntilEvent<EventOnMatchStarted>(3));
  EXPECT_EQ(Of<CharacterFlagsSet>(0).Flags, CharacterFlags{});
}

TEST_F(TagMatch, EndsWhenTooFewAreLeftAndASecondMatchIsRefused) {
  // An unchanged count after the second command shows that the refusal left no half-made match
  // entity behind.
  const int entities = game_.Frame().EntityCount();
  game_.Send(Player(1), create_);
  game_.Tick();
  EXPECT_EQ(game_.Frame().EntityCount(), entities);
  EXPECT_TRUE(log_.Contains("there already is a match entity"));

  ASSERT_TRUE(TickUntilEvent<EventOnMatchStarted>(11));
  // Set by hand, so that the 0 below must come from the reset and not from a player who never
  // scored.
  Of<Score>(0).Value = 5;
  // The leave is added unprocessed, as PlayerLeaveSystem passes over one that is already marked.
  game_.Frame().Add(Character(2), Leave{false, LeaveReason::Choice});
  ASSERT_TRUE(TickUntilEvent<EventOnMatchDestroyed>(2));
  EXPECT_EQ(Of<Score>(0).Value, 0);
  // Counts can't be negative, so a sum of 0 means that each of them is 0.
  EXPECT_EQ(Count<TagGameIt>() + Count<MatchState>() + Count<MatchTimeLeft>(), 0);
}

TEST(MatchOnABareFloor, TheWarmUpLeavesEveryoneWhereTheyStand) {
  const testing_support::LogCapture log;
  // No entry points and no grid.
  HeadlessGame game({.Mode = GameMode::Tag, .Map = "Test#Floor", .Assets = R"([{"class": "Map", "name": "Floor",
      "Modules": [{"class": "StaticColliders", "Colliders": [
        {"Name": "floor", "Position": [0, -0.5, 0], "Shape": {"Type": "Box", "Extents": [20, 0.5, 20]}}]}]}])"});
  std::array<EntityRef, 3> characters;
  for (int slot = 0; slot < 3; ++slot) {
    characters[slot] = JoinAt(game, slot, core::Format("player {0}", slot), {FP(slot * 3), 0, 0}).EntityRef;
  }
  CreateEntityCmd create;
  create.EntityPrototype = AssetRefEntityPrototype::FromPath("Tag/Match#Entity");
  game.Send(PlayerRef::FromSlot(0), create);
  ASSERT_TRUE(game.TickUntil([&] { return !game.Events<EventOnMatchStarted>().empty(); }, 11 * 60));
  // Compares the entities themselves: a new character in the same slot would fail.
  for (int slot = 0; slot < 3; ++slot) {
    EXPECT_EQ(FrameExtensions::TryGetEntityByPlayer(game.Frame(), PlayerRef::FromSlot(slot)), characters[slot]);
  }
  EXPECT_EQ(game.Frame().ComponentCount<Leave>(), 0);
  EXPECT_THAT(log.Failures(), IsEmpty());
}

class HexagonJumpMatch : public MatchTest {
 protected:
  HexagonJumpMatch() : MatchTest(GameMode::HexagonJump, "Maps/Hexagon_Small", "Hexagon/Match#Entity", 2) {}

  int Tiles(HexagonState state) {
    int count = 0;
    for (const auto [entity, tile] : game_.Frame().Filter<Hexagon>()) count += tile.State == state;
    return count;
  }
};

TEST_F(HexagonJumpMatch, TilesVanishUnderfootAndTheSurvivorScores) {
  ASSERT_TRUE(TickUntilEvent<EventOnMatchStarted>(14));
  EXPECT_EQ(Of<Transform3D>(0).Position.X, 3.812_fp);
  game_.Tick(70);
  // Two players who stand still have each set off one tile, the one underfoot.
  EXPECT_EQ(Tiles(HexagonState::OnToDisable), 2);
  // One keeps walking onto fresh tiles while the other stands still.
  game_.Steer(Player(0), {0, 0.4_fp});
  EXPECT_TRUE(game_.TickInLockstep(60));
  ASSERT_TRUE(TickUntilEvent<EventOnHexagonGamePlayerWon>(3));
  EXPECT_EQ(game_.Events<EventOnHexagonGamePlayerLost>().at(0).playerRef, Player(1));
  EXPECT_EQ(Of<Score>(0).Value, 1);
  EXPECT_GE(Tiles(HexagonState::Disabled), 2);

  game_.Steer(Player(0), {0, 0});
  ASSERT_TRUE(TickUntilEvent<EventOnMatchEnded>(2));
  game_.Tick(40);
  // Still one: taking the winner off the tiles at the end must not count as a fall.
  EXPECT_EQ(game_.Events<EventOnHexagonGamePlayerLost>().size(), 1u);
  EXPECT_EQ(Tiles(HexagonState::Off), 91);
  EXPECT_LT(Of<Transform3D>(0).Position.Z, -12) << "the winner is back on the deck";
}

TEST_F(HexagonJumpMatch, ARoundThatIsWonBeforeItStartsDoesNotRunItsFullTime) {
  const auto on_the_floor = [&] {
    return game_.Frame().GetSingleton<HexagonMatch>().State == HexagonMatchState::WarmupEnd;
  };
  // The players already stand on the tiles here, but the match hasn't started yet.
  ASSERT_TRUE(game_.TickUntil(on_the_floor, 11 * 60));
  game_.Steer(Player(1), {-1, 0});
  ASSERT_TRUE(TickUntilEvent<EventOnHexagonGamePlayerWon>(3));
  // Makes sure that the win really came before the start; otherwise this would be an ordinary
  // round.
  ASSERT_THAT(game_.Events<EventOnMatchStarted>(), IsEmpty());
  game_.Steer(Player(1), {0, 0});

  // The short limit is the point of the test: a round that ran its full time would miss it.
  ASSERT_TRUE(TickUntilEvent<EventOnMatchEnded>(4));
  game_.Tick(2);
  EXPECT_EQ(Of<Score>(0).Value, 1);
  EXPECT_LT(Of<Transform3D>(0).Position.Z, -12) << "the winner is back on the deck";
}

TEST_F(HexagonJumpMatch, WhoeverStaysWhenTheOtherLeavesWinsAtOnce) {
  // The deck lies below Z = -12, so passing -1 means that the players have been moved to the
  // tiles.
  ASSERT_TRUE(game_.TickUntil([&] { return Of<Transform3D>(0).Position.Z > -1; }, 11 * 60));
  // Someone who arrives now is not a contender: player 0 must win although two players are still
  // connected after the leave.
  Join(2);
  game_.Tick(120);
  game_.Frame().Add(Character(1), Leave{false, LeaveReason::Choice});
  ASSERT_TRUE(TickUntilEvent<EventOnHexagonGamePlayerWon>(2));
  // Already there when the win is seen, so the match ends without a further wait. Leaving isn't
  // falling, hence no lost event below.
  EXPECT_THAT(game_.Events<EventOnMatchEnded>(), testing::SizeIs(1));
  EXPECT_THAT(game_.Events<EventOnHexagonGamePlayerLost>(), IsEmpty());
  EXPECT_EQ(Of<Score>(0).Value, 1);
}

TEST_F(HexagonJumpMatch, ABodyThatIsNoPlayerFallsUnnoticed) {
  // Raises the signal by hand for an entity that has no PlayerInfo.
  game_.Frame().Signals.OnOutOfBounds(game_.Frame().Create());
  EXPECT_THAT(game_.Events<EventOnHexagonGamePlayerLost>(), IsEmpty());
}

class FishingMatch : public MatchTest {
 protected:
  FishingMatch() : MatchTest(GameMode::Fishing, "Maps/Fishing_Large", "Fishing/Match#Entity", 1) {}

  // Walks forward until the detector reports a change, then stops and allows half a second for the
  // rod to be drawn. A failed assertion here skips the test body.
  void SetUp() override {
    game_.Steer(Player(0), {0, 0.5_fp});
    ASSERT_TRUE(TickUntilEvent<EventFishingSpotDetectorStateChanged>(20));
    game_.Steer(Player(0), {0, 0});
    game_.Tick(30);
  }

  bool Reaches(FishingState state) {
    // The count comes first because there is no Fishing component to read until the cast has led
    // to one.
    const auto reached = [&] { return Count<Fishing>() == 1 && Of<Fishing>(0).State == state; };
    return game_.TickUntil(reached, 15 * 60);
  }

  void Cast() {
    SetFishingRodCastProgressCmd cast;
    cast.Enabled = true;
    game_.Send(Player(0), cast);
  }

  template <class Cheat>
  void SwitchOn() {
    Cheat cheat;
    cheat.Value = true;
    game_.Send(Player(0), cheat);
    game_.Tick();
  }

  // A fatal assertion leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
  // stop as well.
  void CastAndHook() {
    Cast();
    ASSERT_TRUE(Reaches(FishingState::Luring));
    game_.Send(Player(0), FishingRodHookCmd());
    game_.Tick();
    ASSERT_EQ(Count<HookedFish>(), 1);
  }

  /// Reels as a person would: by where the marker is heading.
  bool Land() {
    return game_.TickUntil(
        [&] {
          // The fish is gone whether it was landed or lost, so true doesn't mean a catch; callers
          // look for EventFishCaught.
          if (Count<HookedFish>() == 0) return true;
          const FishingRodHook& hook = Of<FishingRodHook>(0);
          // Adds an eighth of the speed to look ahead. A marker at 0.4 with speed 0.8 counts as
          // 0.5, so for a fish at 0.45 the button is let go before the marker gets there.
          game_.Hold(Player(0), InputButtons::Button1, hook.Position + hook.Speed / 8 < Of<HookedFish>(0).Position);
          return false;
        },
        30 * 60);
  }
};

TEST_F(FishingMatch, ACastBiteHookAndReelScoreAFish) {
  EXPECT_TRUE(Of<DrawFishingRod>(0).Value);
  ASSERT_NO_FATAL_FAILURE(CastAndHook());
  EXPECT_TRUE(game_.TickInLockstep(20));
  ASSERT_TRUE(Land());
  const EventFishCaught caught = game_.Events<EventFishCaught>().at(0);
  EXPECT_GT(Of<Score>(0).Value, 0);
  EXPECT_EQ(Of<Score>(0).Value, CalculateScore(caught.HookedFish, *caught.FishData));
  std::vector<FishingState> states;
  for (const auto& event : game_.Events<EventFishingStateChanged>()) states.push_back(event.Fishing.State);
  using enum FishingState;
  // Compares the whole sequence, so a state that is skipped, repeated or out of order fails.
  EXPECT_THAT(states, ElementsAre(Idle, Luring, Catching, Succeeded, Ended));
}

TEST_F(FishingMatch, GivingUpMidFightLeavesNothingBehindForTheNextCast) {
  ASSERT_NO_FATAL_FAILURE(CastAndHook());
  // During a fight the hook command gives up instead of hooking.
  game_.Send(Player(0), FishingRodHookCmd());
  game_.Tick(3);
  EXPECT_EQ(game_.Events<EventFishingStateChanged>().back().Fishing.State, FishingState::Ended);
  EXPECT_EQ(Count<Fishing>() + Count<FishingRodHook>() + Count<HookedFish>(), 0);
  ASSERT_NO_FATAL_FAILURE(CastAndHook());
  ASSERT_TRUE(Land());
  EXPECT_EQ(game_.Events<EventFishCaught>().size(), 1u);
}

TEST_F(FishingMatch, AMissedBiteStartsTheWaitAgainAndTheStickEndsIt) {
  Cast();
  // No hook command is sent, so the bite passes by itself.
  ASSERT_TRUE(Reaches(FishingState::FailedLuring));
  ASSERT_TRUE(Reaches(FishingState::Idle));
  // The first wait counts as an attempt too, which makes the renewed one the second.
  EXPECT_EQ(Of<Fishing>(0).TotalAttemptCount, 2);
  // Pulling back cancels the fishing and then walks the character out of reach of the spot.
  game_.Steer(Player(0), {0, -1});
  game_.Tick(60);
  EXPECT_EQ(game_.Events<EventFishingCancelledByMovement>().size(), 1u);
  EXPECT_EQ(Of<FishingSpotDetector>(0).State, FishingSpotDetectorState::NotFound);
}

TEST_F(FishingMatch, CheatsForceTheirOutcomesAndReplaceTheirRivals) {
  SwitchOn<AutoStartCatchingFishCmd>();
  SwitchOn<InfiniteFishingCmd>();
  Cast();
  game_.Tick(20 * 60);
  ASSERT_EQ(Count<HookedFish>(), 1) << "hooked without a press, and neither lost nor landed";

  SwitchOn<AutoLoseFishingCmd>();
  EXPECT_EQ(Count<InfiniteFishing>(), 0);
  EXPECT_EQ(Of<Fishing>(0).State, FishingState::FailedCatching);
  game_.Tick(5);

  for (const bool at_once : {false, true}) {
    // Each cheat must also displace the one before it: a catch under AutoPlay shows that AutoLose
    // is off. AutoPlay still has to play the fight out and gets 8 seconds, while AutoWin gets one.
    at_once ? SwitchOn<AutoWinFishingCmd>() : SwitchOn<AutoPlayFishingCmd>();
    Cast();
    EXPECT_TRUE(TickUntilEvent<EventFishCaught>(at_once ? 1 : 8));
    game_.Tick(5);
  }
  SwitchOn<RemoveAllFishingCheatsCmd>();
  // The request to remove the cheats is itself a component, and it has to go with them.
  EXPECT_EQ(Count<AutoWinFishing>() + Count<AutoStartCatchingFish>() + Count<RemoveAllFishingCheats>(), 0);
}

TEST_F(FishingMatch, ADroppedConnectionEndsTheFightAndTheRodIsDrawnAgainOnReturn) {
  ASSERT_NO_FATAL_FAILURE(CastAndHook());
  game_.Disconnect(Player(0));
  game_.Tick(3);
  EXPECT_EQ(Count<Fishing>() + Count<HookedFish>(), 0);
  EXPECT_FALSE(game_.Events<EventFishingRodStateChanged>().back().IsDrawn);

  Join(0);
  game_.Tick(120);
  EXPECT_TRUE(Of<DrawFishingRod>(0).Value);
  // Fishing holds the character with the Kinematic flag; if that outlasted the dropped fight, the
  // player would come back unable to move.
  EXPECT_EQ(Of<CharacterFlagsSet>(0).Flags, CharacterFlags{});
}

TEST(FishingRules, ScoresAndWindowsMatchWorkedFigures) {
  EXPECT_EQ(CalculateScore(2.5_fp, FishRarity::Common), 50);
  FishData data;
  data.TakeDamageRange = 0.125_fp;
  // The window is 2 × 0.125 = 0.25 wide and is shifted at the ends, not cut. Around 0 it would
  // span -0.125 to 0.125 but reaches up to 0.25; around 0.9375 it would begin at 0.8125 but begins
  // at 0.75.
  EXPECT_EQ(GetMinMaxRange({.Position = 0}, data).Max, 0.25_fp);
  EXPECT_EQ(GetMinMaxRange({.Position = 0.9375_fp}, data).Min, 0.75_fp);
  EXPECT_THROW(HeadlessGame({.Assets = R"([{"class": "FishingGameData", "name": "Empty"}])"}), core::ContentError);
}

}  // namespace
}  // namespace tandemere::sim
