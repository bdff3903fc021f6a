/*
 * Plays online sessions of `GameMode::TD2` with several devices and checks what each of them shows
 * of the others. The tests act through held input, commands and player records, let the game run,
 * then read presentation states and recorded events. Each ends with `Agrees()`, as the devices
 * must still match after a mute, a refused record, or a departure and return.
 */
#include <gmock/gmock.h>

#include "simulation/model/PresentationState.h"
#include "simulation/model/commands/ControllerCommands.h"
#include "simulation/model/components/ControllerComponents.h"
#include "simulation/model/helpers/PlayerControllerExtensions.h"
#include "tests/simulation/OnlineGame.h"

namespace tandemere::sim {
namespace {

using namespace std::chrono_literals;
using namespace PresentationExtensions;
using testing::SizeIs;

/// What the viewer's device shows of the participant with that name.
PresentationCompoundState Shown(const OnlinePlayer& viewer, std::string_view name) {
  for (const PresentationCompoundState& state : TryGetAllPresentationStates(viewer.Frame())) {
    if (state.Presentation.OverheadText.ToString() == name) return state;
  }
  // Fails a test unless caught, so `EXPECT_NO_THROW` around a call proves that a name is still
  // shown.
  throw std::runtime_error("not shown");
}

// `game_` has to be declared first, because both players are initialised by joining it.
class ControllerSession : public testing::Test {
 protected:
  OnlineGame game_{{.Mode = GameMode::TD2, .Map = "Maps/TD2Template"}};
  OnlinePlayer& ann_ = game_.Join("ann");
  OnlinePlayer& bob_ = game_.Join("bob");
};

TEST_F(ControllerSession, AMuteShowsOnlyToTheMuter) {
  // Listening starts before the mute is sent, so its update can't be missed.
  const auto& updates = ann_.Listen<EventPresentationStateUpdated>();
  bob_.Hold(InputButtons::ReservedButton0);
  SetPlayerMutedCommand mute;
  mute.TargetPlayerControllerEntity = PlayerControllerExtensions::TryGetLocalPlayerController(bob_.Frame())->Entity;
  mute.Value = true;
  ann_.Send(mute);
  game_.Run(1s);
  // Joins a second after the mute, so the newcomer's view of Bob starts from a state that already
  // contains it.
  const OnlinePlayer& late = game_.Join("late");
  game_.Run(2s);

  ASSERT_FALSE(updates.empty());
  EXPECT_EQ(updates.back().Value.StatusIconSkin, StatusSkinSpeakersOff);
  EXPECT_EQ(Shown(ann_, "bob").Presentation.SpeechEffect, 0);
  for (const PresentationState& state : {Shown(bob_, "bob").Presentation, Shown(late, "bob").Presentation}) {
    EXPECT_EQ(state.StatusIconSkin, 1);
    EXPECT_EQ(state.SpeechEffect, 1);
  }
  EXPECT_TRUE(game_.Agrees());
}

TEST_F(ControllerSession, ABadRecordIsRefusedWithItsCodeOnEveryDevice) {
  // One recording for each device: the refusal must reach Ann as well as the sender.
  const std::array refusals{&ann_.Listen<EventInvalidPlayerDataSent>(), &bob_.Listen<EventInvalidPlayerDataSent>()};
  RuntimePlayer record = HeadlessGame::PlayerNamed("bob");
  record.DisplayName = std::string(129, 'b');
  bob_.Device().Game().SendPlayerData(record);
  bob_.Steer({1, 0});
  game_.Run(2s);

  for (const auto* heard : refusals) {
    ASSERT_THAT(*heard, SizeIs(1));
    EXPECT_EQ(heard->front().Player, bob_.Device().Player());
    EXPECT_EQ(heard->front().Error, PlayerJoinError::InvalidLengthDisplayName);
  }
  // Had the refused record been applied, the name would have changed and `Shown` would throw.
  EXPECT_NO_THROW(Shown(ann_, "bob"));
  EXPECT_TRUE(game_.Agrees());
}

TEST_F(ControllerSession, WhoeverDropsOutReturnsToTheirCharacterAndALeaverVanishes) {
  bob_.Steer({1, 0});
  game_.Run(500ms);
  bob_.Device().Leave();
  // Releases the stick while he is away, so that he doesn't walk off on his return and spoil the
  // comparison of positions.
  bob_.Steer({});
  game_.Run(2s);
  const PresentationCompoundState left = Shown(ann_, "bob");
  EXPECT_LT(left.Frame.Velocity.Magnitude(), 0.01_fp);

  // A stranger arrives before Bob does, which shows that his entity isn't given to the next one
  // who joins.
  game_.Join("late");
  bob_.Device().Join();
  ASSERT_TRUE(game_.RunUntil([&] { return bob_.HasArrived(); }));
  EXPECT_EQ(Shown(bob_, "bob").Entity, left.Entity);
  EXPECT_LT((Shown(bob_, "bob").Frame.Transform.Position - left.Frame.Transform.Position).Magnitude(), 0.01_fp);

  const auto& confirmed = bob_.Listen<EventLocalPlayerControllerDestroyed>();
  const auto& vanished = ann_.Listen<EventPresentationStateDestroyed>();
  bob_.Send(DestroyPlayerControllerCommand());
  game_.Run(2s);
  EXPECT_THAT(confirmed, SizeIs(1));
  ASSERT_THAT(vanished, SizeIs(1));
  // `left` was taken before he came back, so the ID must have outlasted his absence.
  EXPECT_EQ(vanished[0].InstanceID, left.ID);
  EXPECT_TRUE(game_.Agrees());
}

}  // namespace
}  // namespace tandemere::sim
