/*
 * Joins one character to a headless game and checks how commands change its flags, which events
 * announce them and when its body is kinematic. Send and Mark build a command, and Run clears old
 * events, sends it and ticks once, so Announced reports on that one command. A derived fixture
 * repeats the set-up in another game mode.
 */
#include "platform/lockstep/physics/PhysicsBody3D.h"
#include "simulation/model/commands/CharacterCommands.h"
#include "simulation/model/events/SpaceEvents.h"
#include "tests/simulation/Characters.h"

namespace tandemere::sim {
namespace {

using enum CharacterFlags;

class FlagsTest : public testing::Test {
 protected:
  explicit FlagsTest(GameMode mode = GameMode::Standard) : game_({.Mode = mode}) {}

  template <class Cmd>
  void Send(CharacterFlags flags) {
    Cmd command;
    command.Flags = flags;
    Run(command);
  }
  template <class Cmd>
  void Mark(bool value) {
    Cmd command;
    command.Value = value;
    Run(command);
  }
  void Run(const Command& command) {
    game_.ClearEvents();
    game_.Send(ann_.Player, command);
    game_.Tick();
  }
  /// The flags of the last command's events.
  std::vector<CharacterFlags> Announced() const {
    std::vector<CharacterFlags> flags;
    for (const auto& event : game_.Events<EventCharacterFlagsUpdated>()) flags.push_back(event.CharacterFlagSet.Flags);
    return flags;
  }
  bool IsKinematic() { return game_.Frame().Get<PhysicsBody3D>(ann_.EntityRef).IsKinematic; }

  HeadlessGame game_;
  // Must stay below game_: members are initialised in declaration order, and joining needs a
  // running game.
  PlayerInfo ann_ = JoinAt(game_, 0, "ann");
};

TEST_F(FlagsTest, DisabledMovementStopsWalkingAndJumpingUntilItIsUnset) {
  const FPVector3& position = game_.Frame().Get<Transform3D>(ann_.EntityRef).Position;
  Send<SetCharacterFlagsCmd>(MovementDisabled);
  game_.Steer(ann_.Player, {1, 0});
  game_.Hold(ann_.Player, InputButtons::Button0);
  game_.Tick(15);
  EXPECT_LT(position.Magnitude(), 0.05_fp);

  Send<UnsetCharacterFlagsCmd>(MovementDisabled);
  game_.Tick(10);
  EXPECT_TRUE(position.X > 0.5_fp && position.Y > 0.5_fp) << position;
}

TEST_F(FlagsTest, CommandsChangeOnlyTheBaseFlagsAndAlwaysAnnounce) {
  // The flag is written straight into the action system's share, so unsetting it by command leaves
  // it in the announced total.
  game_.Frame().Get<CharacterFlagsSet>(ann_.EntityRef).FlagsActionSystem = RotationDisabled;
  Send<UnsetCharacterFlagsCmd>(RotationDisabled);
  EXPECT_EQ(Announced(), std::vector{RotationDisabled});
  Send<SetCharacterFlagsCmd>({});
  EXPECT_EQ(Announced(), std::vector{RotationDisabled});
}

TEST_F(FlagsTest, ACharacterStaysLockedWhileAnyMarkerIsLeft) {
  Mark<InPartyCmd>(true);
  EXPECT_EQ(Announced(), std::vector{Kinematic});
  Mark<InPartyCmd>(true);
  EXPECT_TRUE(Announced().empty());
  // A command can't lift the lock while a marker remains: both events it causes still carry
  // Kinematic.
  Send<UnsetCharacterFlagsCmd>(Kinematic);
  EXPECT_EQ(Announced(), (std::vector{Kinematic, Kinematic}));

  // Three markers overlap here, and only the removal of the last one unlocks the character.
  Mark<BrowseBackpackCmd>(true);
  Mark<UsingGameLauncherCmd>(true);
  Mark<InPartyCmd>(false);
  Mark<BrowseBackpackCmd>(false);
  EXPECT_TRUE(IsKinematic());
  Mark<UsingGameLauncherCmd>(false);
  EXPECT_FALSE(IsKinematic());
  EXPECT_EQ(Announced(), std::vector{CharacterFlags{}});
}

TEST_F(FlagsTest, ADestroyedCharacterIsNotUnlocked) {
  Mark<InPartyCmd>(true);
  game_.ClearEvents();
  // No tick follows, so an event could only come from the destruction itself.
  game_.Frame().Destroy(ann_.EntityRef);
  EXPECT_TRUE(Announced().empty());
}

class FlagsInAGame : public FlagsTest {
 protected:
  FlagsInAGame() : FlagsTest(GameMode::Tag) {}
};

TEST_F(FlagsInAGame, AMarkerLocksNothing) {
  Mark<InPartyCmd>(true);
  EXPECT_TRUE(game_.Frame().Has<InParty>(ann_.EntityRef));
  EXPECT_FALSE(IsKinematic());
}

}  // namespace
}  // namespace tandemere::sim
