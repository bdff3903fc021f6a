/*
 * Checks what the client is shown about each character, both through the events that
 * `PresentationStateSystem` raises and through the pull of all states at once. The view is that of
 * the local player in slot 0, so Ann's mute list decides how others appear.
 */
#include <gmock/gmock.h>

#include "simulation/model/PresentationState.h"
#include "simulation/model/commands/ControllerCommands.h"
#include "simulation/systems/controllers/Tests/ControllerGame.h"

namespace tandemere::sim {
namespace {

using namespace PresentationExtensions;
using testing::IsEmpty;

// Pins both values, so that changing either one breaks the build.
static_assert(StatusSkinMicrophoneOff == 1086697052 && StatusSkinSpeakersOff == -72455574);

/// Ann, on this device, and Bob.
class Presentation : public testing::Test {
 protected:
  // Matches by character, so it throws for a spectator and for anyone beyond the pull's capacity.
  PresentationState Pulled(std::string_view account) {
    for (const auto& state : TryGetAllPresentationStates(game_.Frame())) {
      if (state.Entity == game_.CharacterOf(account)) return state.Presentation;
    }
    throw std::runtime_error("not in the pull");
  }

  SetPlayerMutedCommand Mute(std::string_view account, bool muted = true) {
    SetPlayerMutedCommand command;
    // The target is the controller, not the character, so a spectator can be muted too.
    command.TargetPlayerControllerEntity = game_.ControllerOf(account).Entity;
    command.Value = muted;
    return command;
  }

  auto MutedBy(std::string_view account) {
    return game_.Frame().Elements(game_.Frame().Get<VoiceChat>(game_.ControllerOf(account).Entity).MutedPlayers);
  }

  // Must stay above the two players: members are initialised in the order of their declaration,
  // and each `Enter` needs the game.
  ControllerGame game_;
  const PlayerRef ann_ = game_.Enter(0, "ann");
  const PlayerRef bob_ = game_.Enter(1, "bob");
};

TEST_F(Presentation, FollowsACharacterFromItsSpawnToItsDespawn) {
  const EntityRef character = game_.CharacterOf("bob");
  // Ann's state was created first, at index 0.
  const auto created = game_.Events<EventPresentationStateCreated>().at(1);
  EXPECT_EQ(created.InstanceID, character.Index);
  EXPECT_EQ(created.PresentationState.OverheadText.ToString(), "bob");
  EXPECT_EQ(TryGetEntityByPresentationID(game_.Frame(), created.InstanceID), character);

  RuntimePlayer record = HeadlessGame::PlayerNamed("bob");
  record.DisplayName = "Robert";
  // The values all differ, so a mix-up of two fields shows. The first colour becomes
  // `SubtextColor` and the second `Color`.
  record.OverlayState = {{1, 2, 3, 4}, {5, 6, 7, 8}, 9, 10, true};
  record.AvatarState.HatID = 11;
  game_.Enter(1, record);
  const PresentationState expected{.Color = {5, 6, 7, 8},
                                   .SubtextColor = {1, 2, 3, 4},
                                   .BubbleIconSkin = 9,
                                   .BubbleSkin = 10,
                                   .StatusIconSkin = 1,
                                   .CircleMode = true,
                                   .AvatarState = record.AvatarState,
                                   .OverheadText = String128("Robert")};
  EXPECT_EQ(game_.Events<EventPresentationStateUpdated>().at(0).Value, expected);

  game_.Steer(bob_, {0, 0.5_fp});
  game_.Tick(30);
  const PresentationFrameState motion = TryGetAllPresentationStates(game_.Frame())[1].Frame;
  // Half a deflection gives 2.5, five times the input.
  EXPECT_EQ(motion.Joystick, FPVector3(0, 0, 2.5_fp));
  EXPECT_GT(motion.Velocity.Z, 2);
  EXPECT_EQ(motion.Transform, game_.Frame().Get<Transform3D>(character));

  game_.ClearEvents();
  game_.Enter(1, ControllerGame::Spectator("bob"));
  game_.Tick();
  // The switch to spectator updates the controller too, but must not announce a new look for a
  // character that is leaving.
  EXPECT_THAT(game_.Events<EventPresentationStateUpdated>(), IsEmpty());
  EXPECT_EQ(game_.Events<EventPresentationStateDestroyed>().at(0).InstanceID, character.Index);
}

TEST_F(Presentation, ShowsSpeechUnlessTheMicrophoneIsOffOrTheViewerHasMutedIt) {
  // Stays held for the rest of the test, so each later loss of the speech effect comes from a mute
  // or the microphone.
  game_.Hold(bob_, InputButtons::ReservedButton0);
  game_.Tick();
  EXPECT_EQ(Pulled("bob").SpeechEffect, 1);

  game_.Send(ann_, Mute("bob"));
  game_.Predict();
  // Checked before the tick runs, since the viewer should see their own mute as soon as it is
  // predicted.
  EXPECT_EQ(game_.Events<EventPresentationStateUpdated>().at(0).Value.StatusIconSkin, StatusSkinSpeakersOff);
  game_.Tick();
  EXPECT_EQ(Pulled("bob").SpeechEffect, 0);

  RuntimePlayer silent = HeadlessGame::PlayerNamed("bob");
  silent.VoiceChatState = VoiceChatState(false);
  game_.Enter(1, silent);
  // With both reasons present the viewer's mute wins; the microphone's icon appears once the mute
  // is lifted.
  EXPECT_EQ(Pulled("bob").StatusIconSkin, StatusSkinSpeakersOff);
  game_.Run(ann_, Mute("bob", false));
  EXPECT_EQ(Pulled("bob").StatusIconSkin, StatusSkinMicrophoneOff);
  EXPECT_EQ(Pulled("bob").SpeechEffect, 0);
}

TEST_F(Presentation, AMuteListHoldsOnlyOtherControllersThatStillExist) {
  game_.Enter(2, ControllerGame::Spectator("cat"));
  SetPlayerMutedCommand nonsense = Mute("ann");
  // Her own controller, a character instead of a controller, and a reference to no entity at all.
  for (const EntityRef target : {game_.ControllerOf("ann").Entity, game_.CharacterOf("bob"), EntityRef{-7, 1}}) {
    nonsense.TargetPlayerControllerEntity = target;
    game_.Run(ann_, nonsense);
  }
  EXPECT_THAT(MutedBy("ann"), IsEmpty());

  game_.Run(ann_, Mute("cat"));
  // Cat is a spectator without a character, so there is nothing to update yet.
  EXPECT_THAT(game_.Events<EventPresentationStateUpdated>(), IsEmpty());
  const PlayerRef cat = game_.Enter(2, "cat");
  // The mute set earlier already shows in the state that her new character starts with.
  EXPECT_EQ(game_.Events<EventPresentationStateCreated>().back().PresentationState.StatusIconSkin,
            StatusSkinSpeakersOff);

  game_.Run(cat, DestroyPlayerControllerCommand());
  EXPECT_THAT(MutedBy("ann"), IsEmpty());
}

TEST_F(Presentation, ThePullStopsAtItsCapacityAndBelongsToItsSimulation) {
  for (int count = 0; count < 70; ++count) game_.Run(ann_, CreateAIControllerCommand());
  const auto crowd = TryGetAllPresentationStates(game_.Frame());
  // 70 AIs plus Ann and Bob; the pull stops at 64 of them.
  EXPECT_EQ(game_.Characters(), 72);
  EXPECT_EQ(crowd.size(), 64U);

  ControllerGame other;
  other.Enter(1, "dan");
  // Nobody sits in slot 0 of this game, so there is no viewer to show Dan to.
  EXPECT_THAT(TryGetAllPresentationStates(other.Frame()), IsEmpty());
  EXPECT_THAT(other.Events<EventPresentationStateCreated>(), IsEmpty());
  // A spectator is viewer enough: the pull now holds Dan, but not Eve, who has no character.
  other.Enter(0, ControllerGame::Spectator("eve"));
  EXPECT_EQ(TryGetAllPresentationStates(other.Frame()).size(), 1U);
  // The first game's result must survive the pulls made for the second.
  EXPECT_EQ(crowd[0].Presentation.OverheadText.ToString(), "ann");
}

}  // namespace
}  // namespace tandemere::sim
