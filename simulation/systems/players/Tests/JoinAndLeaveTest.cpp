/*
 * Plays joins, leave commands and disconnects into one headless game and reads the resulting
 * components, events and log lines. Time passes only through the tick calls, so their counts carry
 * meaning: a removal takes some 80 ticks, and checks are placed shortly before or well after that
 * point. Leave reasons are sent as plain numbers, which lets a test cover combinations of flags.
 */
#include "simulation/model/commands/GeneralCommands.h"
#include "simulation/model/components/LifetimeComponents.h"
#include "simulation/model/events/SpaceEvents.h"
#include "tests/simulation/Characters.h"
#include "tests/support/LogCapture.h"

namespace tandemere::sim {
namespace {

class JoinAndLeave : public testing::Test {
 protected:
  void SendLeave(PlayerRef player, int reason) {
    LeaveCmd leave;
    leave.Reason = LeaveReason{reason};
    game_.Send(player, leave);
  }
  bool IsPlaying(const std::string& state, EntityRef character) {
    return frame_.Get<ActionPerformer>(character).CurrentState ==
           AssetRefActionState::FromPath("Characters/Actions#" + state);
  }

  // The log is declared first so that it captures from before the game is built until after it is
  // gone. `frame_` has to follow `game_`, from which it is initialized.
  testing_support::LogCapture log_;
  HeadlessGame game_;
  Frame& frame_ = game_.Frame();
};

TEST_F(JoinAndLeave, SomeoneInAPartyArrivesLockedInIt) {
  RuntimePlayer record = HeadlessGame::PlayerNamed("ann");
  record.PartyID = "picnic";
  game_.Join(0, record);
  // Bob reuses the record with an empty party id, which must count as none. Hence two players
  // below, but a single `InParty`.
  record.AccountID = "bob";
  record.PartyID = "";
  game_.Join(1, record);
  game_.Tick();

  const EntityRef ann = CharacterOf(frame_, "ann");
  EXPECT_EQ(frame_.Get<TeleportDetails>(ann).PartyID.ToString(), "picnic");
  EXPECT_EQ(frame_.Get<CharacterFlagsSet>(ann).Flags, CharacterFlags::Kinematic);
  EXPECT_EQ(frame_.ComponentCount<PlayerInfo>(), 2);
  EXPECT_EQ(frame_.ComponentCount<InParty>(), 1);

  game_.Send(PlayerRef::FromSlot(0), RemoveTeleportDetailsCmd());
  game_.Tick();
  EXPECT_EQ(frame_.ComponentCount<TeleportDetails>(), 0);
}

TEST_F(JoinAndLeave, AnIdOfMoreThan63UnitsDropsTheRecord) {
  game_.Join(0, std::string(64, 'a'));
  RuntimePlayer record = HeadlessGame::PlayerNamed("bob");
  // The emoji takes two UTF-16 units, so this id has 62 + 2 = 64 of them, one too many, although
  // it is only 63 characters long. The account of 64 letters fails as well, and the one of 63 just
  // fits.
  record.PartyID = std::string(62, 'p') + "🎉";
  game_.Join(1, record);
  game_.Join(2, std::string(63, 'c'));
  game_.Tick();
  EXPECT_EQ(frame_.ComponentCount<PlayerInfo>(), 1);
  EXPECT_TRUE(CharacterOf(frame_, std::string(63, 'c')).IsValid());
  EXPECT_EQ(log_.Lines(core::LogKind::Error).size(), 2U);

  // Slot 0 never got a character because its record was dropped, so its disconnect ends in the
  // warning.
  game_.Disconnect(PlayerRef::FromSlot(0));
  game_.Tick();
  EXPECT_TRUE(log_.Contains("PlayerDisconnectedSystem::OnPlayerDisconnected: Player 0 without entity disconnected."));
}

TEST_F(JoinAndLeave, ADroppedPlayersCharacterStopsWaitsAndIsTakenOverInPlace) {
  const PlayerInfo ann = JoinAt(game_, 0, "ann");
  // A reference into the component, so each later check reads the position as it is by then.
  const FPVector3& position = frame_.Get<Transform3D>(ann.EntityRef).Position;
  game_.Steer(ann.Player, {1, 0});
  game_.Tick(60);
  game_.Disconnect(ann.Player);
  game_.Tick(600);
  // The 60 steered ticks brought the character to about 5, and 600 more without a player have not
  // carried it on.
  EXPECT_NEAR(ToDouble(position.X), 5, 0.1);
  EXPECT_EQ(frame_.Get<PlayerInfo>(ann.EntityRef).Player, PlayerRef::None);
  ASSERT_EQ(game_.Events<EventPlayerLeftSpace>().size(), 1U);
  EXPECT_EQ(game_.Events<EventPlayerLeftSpace>()[0].Reason, LeaveReason::Disconnected);

  // Ann returns in slot 7 instead of 0: the account decides whose character it is, not the slot.
  // Afterwards X is unchanged and Z grows, so the new slot steers the old character from where it
  // stood.
  const PlayerRef back = game_.Join(7, "ann");
  game_.Steer(back, {0, 1});
  EXPECT_TRUE(game_.TickInLockstep(30));
  EXPECT_NEAR(ToDouble(position.X), 5, 0.1);
  EXPECT_GT(position.Z, 1);
  EXPECT_FALSE(frame_.Has<Leave>(ann.EntityRef));
  EXPECT_EQ(frame_.ComponentCount<PlayerInfo>(), 1);
  ASSERT_EQ(game_.Events<EventPlayerDataUpdate>().size(), 1U);
  EXPECT_EQ(game_.Events<EventPlayerDataUpdate>()[0].player, back);
}

TEST_F(JoinAndLeave, ALeaverPlaysTheDespawnAndVanishesEvenIfTheyHangUpMeanwhile) {
  const PlayerInfo ann = JoinAt(game_, 0, "ann");
  SendLeave(ann.Player, 1);
  game_.Tick(2);
  game_.Disconnect(ann.Player);
  // The disconnect after 2 ticks neither restarts nor cancels the removal. After 2 + 79 = 81 ticks
  // the despawn still plays, and one tick later the entity is gone.
  game_.Tick(79);
  EXPECT_TRUE(IsPlaying("Despawn", ann.EntityRef));
  game_.Tick();
  EXPECT_FALSE(frame_.Exists(ann.EntityRef));
  EXPECT_EQ(game_.Events<EventPlayerLeftSpace>().size(), 1U);
  EXPECT_EQ(game_.Events<EventPlayerEntityDestroyed>().size(), 1U);
}

TEST_F(JoinAndLeave, ComingBackInTimeCancelsTheRemoval) {
  const PlayerInfo ann = JoinAt(game_, 0, "ann");
  SendLeave(ann.Player, 1);
  game_.Tick(60);
  // Tick 60 is before the removal is due. The 60 ticks that follow run past it, so finding the
  // character in its default state shows that the timer was cancelled.
  game_.Join(0, "ann");
  game_.Tick(60);
  EXPECT_TRUE(IsPlaying("Default", ann.EntityRef));
}

TEST_F(JoinAndLeave, OnlyChoiceAndPruneRemoveACharacter) {
  // The numbers are sets of flags. 1 and 4 remove the character, and so does 5, which is both of
  // them, while 2, 3, 6 and 7 contain the flag 2 and leave it standing. Each number also serves as
  // slot and X position, which keeps the characters apart.
  for (int reason = 1; reason <= 7; ++reason) {
    const PlayerInfo player = JoinAt(game_, reason, std::to_string(reason), {reason, 0, 0});
    // Events are counted per round, so those of earlier rounds must go.
    game_.ClearEvents();
    SendLeave(player.Player, reason);
    game_.Tick(5);
    EXPECT_EQ(frame_.Has<SelfDestruct>(player.EntityRef), reason == 1 || reason == 4 || reason == 5) << reason;
    EXPECT_EQ(game_.Events<EventPlayerLeftSpace>().size(), 1U) << reason;
  }
}

TEST_F(JoinAndLeave, APruneRemovesTheDisconnected) {
  const PlayerInfo ann = JoinAt(game_, 0, "ann");
  const PlayerInfo bob = JoinAt(game_, 1, "bob", {2, 0, 0});
  game_.Disconnect(bob.Player);
  // Lets Bob's disconnect be announced first. The prune then has to replace a leave that is
  // already processed, which the reason of the last event confirms.
  game_.Tick();
  PruneCmd prune;
  prune.AccountIDs = {"bob", "nobody"};
  game_.Send(ann.Player, prune);
  game_.Tick(90);
  EXPECT_TRUE(frame_.Exists(ann.EntityRef));
  EXPECT_FALSE(frame_.Exists(bob.EntityRef));
  EXPECT_EQ(game_.Events<EventPlayerLeftSpace>().back().Reason, LeaveReason::Prune);
}

}  // namespace
}  // namespace tandemere::sim
