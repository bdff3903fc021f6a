/*
 * Plays Tag, Hexagon Jump and Fishing with six slots of random players for 200 simulated seconds
 * each and inspects the frame after every tick. Crowd::Play lets each slot act, advances the game
 * by one tick and then asks FindFault for a broken rule, so a run stops at the first fault and
 * reports its tick. The event count at the end of each test shows that the crowd really played and
 * didn't just idle.
 */
#include <gmock/gmock.h>

#include "platform/core/Format.h"
#include "simulation/model/assets/ActionState.h"
#include "simulation/model/commands/CharacterCommands.h"
#include "simulation/model/commands/FishingCommands.h"
#include "simulation/model/commands/GeneralCommands.h"
#include "simulation/model/components/CharacterComponents.h"
#include "simulation/model/components/FishingComponents.h"
#include "simulation/model/components/MatchComponents.h"
#include "tests/simulation/HeadlessGame.h"
#include "tests/support/LogCapture.h"

namespace tandemere::sim {
namespace {

// On average a slot stays empty for about 2 seconds and connected for about 20, so most of the six
// are usually taken while some are always likely to change hands.
constexpr int kSlots = 6;

/// Players who come, go, drop out and play at random, each doing only what a client can.
class Crowd {
 public:
  // The match is created before the first player joins, since joining happens only in Act.
  Crowd(GameMode mode, std::string map, std::string_view match) : game_({.Mode = mode, .Map = std::move(map)}) {
    game_.Create(match);
  }

  HeadlessGame& Game() { return game_; }

  /// Stops at the first tick that leaves something amiss.
  testing::AssertionResult Play(int seconds) {
    for (int tick = 0; tick < seconds * 60; ++tick) {
      for (int slot = 0; slot < kSlots; ++slot) Act(PlayerRef::FromSlot(slot));
      game_.Tick();
      if (const std::string fault = FindFault(); !fault.empty()) {
        return testing::AssertionFailure() << "At tick " << game_.Frame().Number << ", " << fault;
      }
    }
    return testing::AssertionSuccess();
  }

 private:
  /// True about once in so many seconds.
  bool Every(int seconds) { return random_.Next(0, seconds * 60) == 0; }

  // Each chance takes a number from the one shared generator, so adding, removing or reordering a
  // draw changes the rest of the run.
  void Act(PlayerRef player) {
    if (!game_.Frame().IsPlayerConnected(player)) {
      if (Every(2)) game_.Join(player.Slot(), core::Format("player {0}", player.Slot()));
      return;
    }
    // Returns at once, so that nothing is sent for a player who has just gone. A leave command
    // doesn't return: someone who is leaving may still steer, cast or fall in the same tick.
    if (Every(20)) return game_.Disconnect(player);
    if (Every(40)) game_.Send(player, Leaving());
    if (Every(15)) game_.Send(player, Dizzy());
    // Normalizing before scaling keeps diagonals from being faster: (1, 1) and (1, 0) both end up
    // with length 0.8.
    if (Every(2)) game_.Steer(player, FPVector2{random_.Next(-1, 2), random_.Next(-1, 2)}.Normalized() * 0.8_fp);
    if (Every(1)) game_.Hold(player, InputButtons::Button0 | InputButtons::Button1, random_.Next(0, 2) == 0);
    if (game_.Frame().RuntimeConfig.GameMode == GameMode::Fishing) Fish(player);
  }

  void Fish(PlayerRef player) {
    SetFishingRodCastProgressCmd cast;
    cast.Enabled = true;
    if (Every(1)) game_.Send(player, cast);
    // The same command hooks a biting fish and gives up a fight already under way, so this line
    // exercises both.
    if (Every(6)) game_.Send(player, FishingRodHookCmd());
  }

  static LeaveCmd Leaving() {
    LeaveCmd leave;
    leave.Reason = LeaveReason::Choice;
    return leave;
  }

  static ActionStateCmd Dizzy() {
    ActionStateCmd fall;
    fall.AssetRefActionState = AssetRefActionState::FromPath("Characters/Actions#SpinFallCW");
    return fall;
  }

  // Returns the first broken rule in words, or an empty string. It looks only between ticks, so a
  // state that is broken and mended within one tick passes.
  std::string FindFault() {
    const Frame& frame = game_.Frame();
    // None at all is fine, because nobody is It outside a round.
    if (frame.ComponentCount<TagGameIt>() > 1) return "more than one is It";
    for (const auto [entity, info, flags, performer] : frame.Filter<PlayerInfo, CharacterFlagsSet, ActionPerformer>()) {
      const auto fault = [&](std::string_view what) { return core::Format("{0} {1}", info.AccountID, what); };
      // A character whose player dropped out has its Player cleared and stays in the space, so
      // only one that still names a slot is checked.
      if (info.Player.IsValid() && !frame.IsPlayerConnected(info.Player)) return fault("holds an empty slot");
      const bool angling = frame.Has<Fishing>(entity) || frame.Has<FishingRodCastProgress>(entity);
      // Compares both ways: the flag must be there while casting or fishing, and must be gone as
      // soon as neither component is left.
      if (IsFlagSet(flags.Flags, CharacterFlags::Kinematic) != angling) return fault("is wrongly held or let go");
      const ActionState* const action = frame.FindAsset(performer.CurrentState);
      const bool dizzy = action && action->Path.starts_with("Characters/Actions#SpinFall");
      // Only a spin fall may take movement away. A performer without a current action counts as
      // not dizzy, so a flag that outlives its fall is found here.
      if (IsFlagSet(flags.Flags, CharacterFlags::MovementDisabled) && !dizzy) return fault("can't move");
      if (frame.Has<HookedFish>(entity) && !frame.Has<Fishing>(entity)) return fault("has a fish and no line");
    }
    return "";
  }

  HeadlessGame game_;
  // The fixed seed repeats the same crowd in each run, so a reported tick can be reached again.
  RNG random_ = RNG::FromSeed(1);
};

class Churn : public testing::Test {
 protected:
  void TearDown() override { EXPECT_THAT(log_.Failures(), testing::IsEmpty()); }

  testing_support::LogCapture log_;
};

TEST_F(Churn, LeavesTagSound) {
  Crowd crowd(GameMode::Tag, "Maps/Forest_Large", "Tag/Match#Entity");
  ASSERT_TRUE(crowd.Play(200));
  // A crowd too small for a match would pass Play without a single round; three starts rule that
  // out.
  EXPECT_GE(crowd.Game().Events<EventOnMatchStarted>().size(), 3U);
}

TEST_F(Churn, LeavesHexagonJumpSound) {
  Crowd crowd(GameMode::HexagonJump, "Maps/Hexagon_Small", "Hexagon/Match#Entity");
  ASSERT_TRUE(crowd.Play(200));
  EXPECT_GE(crowd.Game().Events<EventOnMatchEnded>().size(), 3U);
}

TEST_F(Churn, LeavesFishingSound) {
  Crowd crowd(GameMode::Fishing, "Maps/Fishing_Large", "Fishing/Match#Entity");
  ASSERT_TRUE(crowd.Play(200));
  EXPECT_GE(crowd.Game().Events<EventFishingRodHookPositionSet>().size(), 3U);
}

}  // namespace
}  // namespace tandemere::sim
