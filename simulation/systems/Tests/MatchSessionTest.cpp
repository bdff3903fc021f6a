/*
 * Plays matches of tag, hexagon jump and fishing across several devices and checks their rules,
 * events and scores from the players' own views. `MatchSession` starts the game, joins Ann and
 * requests the match; each derived fixture supplies the mode, map and match prototype and adds
 * moves for its game. The tests mostly advance until an event or state appears, within a time
 * limit. In each of them a player called `late` joins midway, so that what a newcomer receives is
 * checked against what the others have lived through.
 */
#include <gmock/gmock.h>

#include "simulation/model/assets/FishingData.h"
#include "simulation/model/commands/FishingCommands.h"
#include "simulation/model/commands/GeneralCommands.h"
#include "simulation/model/components/FishingComponents.h"
#include "simulation/model/components/HexagonComponents.h"
#include "simulation/model/components/MatchComponents.h"
#include "simulation/model/events/SpaceEvents.h"
#include "tests/simulation/Characters.h"
#include "tests/simulation/OnlineGame.h"
#include "tests/support/LogCapture.h"

namespace tandemere::sim {
namespace {

using namespace std::chrono_literals;
using testing::IsEmpty;
using testing::SizeIs;

/// A shipped game on its shipped map. Ann arrives first and asks for the match, as her client would.
class MatchSession : public testing::Test {
 protected:
  // Only sends the request: the match exists once the command has been executed, so the tests wait
  // for its events.
  MatchSession(GameMode mode, std::string map, std::string_view match)
      : game_({.Mode = mode, .Map = std::move(map)}), ann_(game_.Join("ann")) {
    CreateEntityCmd create;
    create.EntityPrototype = AssetRefEntityPrototype::FromPath(match);
    ann_.Send(create);
  }

  // Applies to each test of the derived fixtures, so they needn't check for agreement or logged
  // failures themselves.
  void TearDown() override {
    // Long enough for one more checksum.
    game_.Run(1500ms);
    EXPECT_TRUE(game_.Agrees());
    EXPECT_THAT(log_.Failures(), IsEmpty());
  }

  /// A component of an account's character, as `viewer`'s device has verified it; null if there is none.
  template <class T>
  static const T* Find(const OnlinePlayer& viewer, const std::string& account_id) {
    return viewer.Frame().TryGet<T>(CharacterOf(viewer.Frame(), account_id));
  }
  template <class T>
  static const T& Of(const OnlinePlayer& viewer, const std::string& account_id) {
    // Unlike `Find`, this is for components that have to be there.
    return viewer.Frame().Get<T>(CharacterOf(viewer.Frame(), account_id));
  }
  template <class E>
  bool RunUntilHeard(const std::vector<E>& heard, realtime::Time limit) {
    // Looks at the whole recording, so an event heard before the call counts as well.
    return game_.RunUntil([&] { return !heard.empty(); }, limit);
  }

  // Declared ahead of `game_`, so that it already captures while the game starts and is destroyed
  // after it.
  testing_support::LogCapture log_;
  OnlineGame game_;
  OnlinePlayer& ann_;
};

class TagSession : public MatchSession {
 protected:
  TagSession() : MatchSession(GameMode::Tag, "Maps/Forest_Large", "Tag/Match#Entity") {}

  // Steers by what the walker's own device has verified and ignores height. For a way of 3 along X
  // and 4 along Z the stick gets (0.6, 0.8) * 0.4 = (0.24, 0.32), so the pace doesn't depend on
  // the distance.
  void Approach(const std::string& who, const std::string& whom) {
    OnlinePlayer& player = *players_.at(who);
    const FPVector3 way = Of<Transform3D>(player, whom).Position - Of<Transform3D>(player, who).Position;
    player.Steer(FPVector2{way.X, way.Z}.Normalized() * 0.4_fp);
  }

  /// Those of the changes of dress that handed someone the potato.
  static std::vector<EventAvatarModsComponentsUpdated> Passes(std::vector<EventAvatarModsComponentsUpdated> changes) {
    // Works on a copy, so the recording stays whole. A change back to the default components means
    // that someone got rid of the potato, and is dropped.
    std::erase_if(changes, [](const auto& change) { return change.AvatarMods.Components == AvatarMods().Components; });
    return changes;
  }

  std::map<std::string, OnlinePlayer*> players_{{"ann", &ann_}};
};

TEST_F(TagSession, ThreePlayAWholeMatchInWhichItPassesByContactAndNeverStraightBack) {
  const auto& drawn = ann_.Listen<EventOnPlayerSelectedAsIt>();
  const auto& changes = ann_.Listen<EventAvatarModsComponentsUpdated>();
  for (const std::string name : {"bob", "cy"}) players_[name] = &game_.Join(name);
  ASSERT_TRUE(RunUntilHeard(drawn, 12s));
  const std::string first = drawn[0].SelectedPlayer.AccountID.ToString();
  // If Cy is drawn, Ann becomes the partner, so the two names differ in each case.
  const std::string second = first == "ann" ? "bob" : "ann";
  game_.Run(3s);
  ASSERT_THAT(Passes(changes), SizeIs(1)) << "standing apart, nobody is tagged";

  // The two keep walking into each other, so only the cooldown stands between one pass and the next.
  ASSERT_TRUE(game_.RunUntil(
      [&] {
        Approach(first, second);
        Approach(second, first);
        // The draw itself plus three passes by contact.
        return Passes(changes).size() == 4;
      },
      20s));
  const auto passes = Passes(changes);
  for (const int pass : {1, 2, 3}) {
    // Index 0 is the draw, which went to `first`. From there it goes to `second`, back to `first`
    // and to `second` again, each time at least 90 ticks after the last.
    EXPECT_EQ(passes[pass].PlayerInfo.AccountID.ToString(), pass == 2 ? first : second);
    EXPECT_GE(passes[pass].Tick - passes[pass - 1].Tick, 90);
  }
  // They part in opposite directions, so that no further contact takes it from `second`, who is
  // expected to lose.
  players_[first]->Steer({0, 0.8_fp});
  players_[second]->Steer({0, -0.8_fp});
  game_.Run(600ms);
  for (const auto& [name, player] : players_) player->Steer({});

  OnlinePlayer& late = game_.Join(PlayerAt("late", {0, 0, -11}));
  EXPECT_TRUE(Find<TagGameIt>(late, second));
  const auto& losers = late.Listen<EventOnPlayerLost>();
  ASSERT_TRUE(RunUntilHeard(losers, 45s));
  ASSERT_THAT(losers, SizeIs(1));
  EXPECT_EQ(losers[0].LoserPlayer.AccountID.ToString(), second);

  ASSERT_TRUE(RunUntilHeard(late.Listen<EventOnMatchStarted>(), 17s));
  EXPECT_EQ(late.Frame().GetSingleton<MatchRound>().Value, 2);
  for (const std::string name : {"ann", "bob", "cy", "late"}) {
    // Everyone but the loser has a point, including the one who came during the round.
    EXPECT_EQ(Of<Score>(late, name).Value, name == second ? 0 : 1) << name;
  }
}

class HexagonSession : public MatchSession {
 protected:
  HexagonSession() : MatchSession(GameMode::HexagonJump, "Maps/Hexagon_Small", "Hexagon/Match#Entity") {}

  static int Holes(const OnlinePlayer& viewer) {
    int holes = 0;
    // The comparison counts as 1 for a disabled tile and as 0 for the others.
    for (const auto [entity, tile] : viewer.Frame().Filter<Hexagon>()) holes += tile.State == HexagonState::Disabled;
    return holes;
  }
};

TEST_F(HexagonSession, TilesVanishThoseWhoStandStillFallAndTheSurvivorScores) {
  OnlinePlayer& bob = game_.Join("bob");
  OnlinePlayer& cy = game_.Join("cy");
  // Bob's device has to report Cy's fall as well as his own, so one recording must hold both.
  const auto& lost = bob.Listen<EventOnHexagonGamePlayerLost>();
  ASSERT_TRUE(RunUntilHeard(ann_.Listen<EventOnMatchStarted>(), 15s));
  // Ann strolls over fresh tiles.
  ann_.Steer({0, -0.3_fp});

  OnlinePlayer& late = game_.Join("late");
  const auto& won = late.Listen<EventOnHexagonGamePlayerWon>();
  const auto& ended = late.Listen<EventOnMatchEnded>();
  EXPECT_FALSE(Find<MatchPlayer>(late, "late")) << "a round that is under way takes nobody in";
  ASSERT_TRUE(RunUntilHeard(won, 5s));
  EXPECT_EQ(won[0].playerRef, ann_.Device().Player());
  EXPECT_GE(Holes(late), 3);

  ann_.Steer({});
  ASSERT_TRUE(RunUntilHeard(ended, 2s));
  // Leaves time for the tiles to return, since no hole may remain below.
  game_.Run(1s);
  std::vector<PlayerRef> fallen;
  fallen.reserve(lost.size());
  for (const auto& event : lost) fallen.push_back(event.playerRef);
  // Compared without order, as either of the two may fall first.
  EXPECT_THAT(fallen, testing::UnorderedElementsAre(bob.Device().Player(), cy.Device().Player()));
  EXPECT_EQ(Holes(late), 0);
  for (const std::string name : {"ann", "bob", "cy", "late"}) {
    EXPECT_EQ(Of<Score>(late, name).Value, name == "ann" ? 1 : 0) << name;
    EXPECT_LT(Of<Transform3D>(late, name).Position.Z, -12) << name << " should be on the deck";
  }
}

class FishingSession : public MatchSession {
 protected:
  FishingSession() : MatchSession(GameMode::Fishing, "Maps/Fishing_Large", "Fishing/Match#Entity") {}

  bool WalkToTheWater() {
    // Whether or not a spot is found, she stops and waits a second, so that the cast starts from
    // standing.
    ann_.Steer({0, 0.5_fp});
    const bool found = RunUntilHeard(ann_.Listen<EventFishingSpotDetectorStateChanged>(), 20s);
    ann_.Steer({});
    game_.Run(1s);
    return found;
  }

  bool CastAndHook() {
    SetFishingRodCastProgressCmd cast;
    cast.Enabled = true;
    ann_.Send(cast);
    const auto bites = [&] {
      // `Find` is asked first because `Of` needs the component to exist.
      return Find<Fishing>(ann_, "ann") && Of<Fishing>(ann_, "ann").State == FishingState::Luring;
    };
    if (!game_.RunUntil(bites, 12s)) return false;
    ann_.Send(FishingRodHookCmd());
    return game_.RunUntil([&] { return Find<HookedFish>(ann_, "ann") != nullptr; });
  }

  /// By where the marker is heading on her own screen, which shows the prediction.
  void Reel() {
    const lockstep::Frame& shown = ann_.Device().Predicted();
    for (const auto [entity, hook, fish] : shown.Filter<FishingRodHook, HookedFish>()) {
      // Looks ahead by a sixth of the marker's speed: at 0.5 with speed 0.6 it is heading for 0.6,
      // so she holds the button for a fish at 0.7 and lets go for one at 0.55.
      ann_.Hold(InputButtons::Button1, hook.Position + hook.Speed / 6 < fish.Position);
    }
  }
};

TEST_F(FishingSession, AfterGivingUpMidFightACastBiteHookAndReelScoreAFish) {
  const auto& own_catch = ann_.Listen<EventFishCaught>();
  ASSERT_TRUE(WalkToTheWater());
  ASSERT_TRUE(CastAndHook());
  // The command that hooked the fish gives up the fight when it is sent again during it.
  ann_.Send(FishingRodHookCmd());
  ASSERT_TRUE(game_.RunUntil([&] { return !Find<Fishing>(ann_, "ann"); }, 1s));
  EXPECT_FALSE(Find<HookedFish>(ann_, "ann") || Find<FishingRodHook>(ann_, "ann"));
  game_.Run(1s);

  ASSERT_TRUE(CastAndHook());
  // She reels on while the newcomer joins, so the fight is in their snapshot.
  const OnlinePlayer& late = game_.StartJoining(HeadlessGame::PlayerNamed("late"));
  // `StartJoining` returns before the newcomer has arrived, so each check along the way also
  // reels.
  ASSERT_TRUE(game_.RunUntil([&] {
    Reel();
    return late.HasArrived();
  }));
  EXPECT_TRUE(Find<HookedFish>(late, "ann"));
  ASSERT_TRUE(game_.RunUntil(
      [&] {
        Reel();
        // Waits for both devices, because the scores are read from the newcomer's and the catch
        // from Ann's.
        return !Find<Fishing>(late, "ann") && !Find<Fishing>(ann_, "ann");
      },
      30s));

  // Exactly one: the fight that she gave up must not count as a catch.
  ASSERT_THAT(own_catch, SizeIs(1));
  // A weight of 1.25 with a rarity value of 2 makes 1.25 * 3 * 10 = 37.5, and the cast in the
  // score check drops the fraction, leaving 37.
  const double points =
      ToDouble(own_catch[0].HookedFish.Weight) * (static_cast<int>(own_catch[0].FishData->Rarity) + 1) * 10;
  EXPECT_GE(points, 4);
  EXPECT_EQ(Of<Score>(late, "ann").Value, static_cast<int>(points));
  EXPECT_EQ(Of<Score>(late, "late").Value, 0);
}

}  // namespace
}  // namespace tandemere::sim
