/*
 * Plays whole games without a display to check how records, disconnects and commands create,
 * change and remove controllers and their characters. Slot 0 is the local player in these games,
 * so its events arrive as the `Local` variants and those of other slots as the plain ones. `Enter`
 * and `Run` each include one tick, while `Join` and `Send` wait for the next. Events pile up over
 * the ticks until `ClearEvents`, which is why some tests clear them before they look at the first
 * one.
 */
#include <gmock/gmock.h>

#include "platform/lockstep/ecs/Transform3D.h"
#include "simulation/model/commands/ControllerCommands.h"
#include "simulation/model/components/ControllerComponents.h"
#include "simulation/systems/controllers/Tests/ControllerGame.h"
#include "tests/support/LogCapture.h"

namespace tandemere::sim {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing_support::LogCapture;

// Throws when the account has no controller or the controller has no character, so a missing
// character fails the test here.
FPVector3 PositionOf(ControllerGame& game, std::string_view account) {
  return game.Frame().Get<Transform3D>(game.CharacterOf(account)).Position;
}

// Collects the codes in the order of their events, over all ticks so far.
std::vector<PlayerJoinError> Refusals(const HeadlessGame& game) {
  std::vector<PlayerJoinError> errors;
  for (const auto& event : game.Events<EventInvalidPlayerDataSent>()) errors.push_back(event.Error);
  return errors;
}

std::shared_ptr<CreateAIControllerCommand> CreateAI(std::string name) {
  auto command = std::make_shared<CreateAIControllerCommand>();
  command->DisplayName = std::move(name);
  return command;
}

TEST(Controllers, JoinersGetCharactersThatStandSideBySideOnBothMaps) {
  for (const char* map : {"Maps/TD2Template", "Maps/ZombieTag"}) {
    SCOPED_TRACE(map);
    const LogCapture log;
    ControllerGame game(map);
    // Ann's record waits for the tick inside Bob's `Enter`, so one tick has to serve two
    // newcomers.
    game.Join(0, "ann");
    game.Enter(1, "bob");
    EXPECT_EQ(game.Events<EventLocalPlayerControllerCreated>().at(0).Entity, game.ControllerOf("ann").Entity);
    // Ann's creation must not show up among the plain events, or Bob's would not be sure to come
    // first.
    EXPECT_EQ(game.Events<EventPlayerControllerCreated>().at(0).Entity, game.ControllerOf("bob").Entity);
    EXPECT_EQ(game.Events<EventLocalPlayerControlledEntitySpawned>().at(0).Entity, game.CharacterOf("ann"));
    EXPECT_EQ(game.Events<EventPlayerControlledEntitySpawned>().at(0).Entity, game.CharacterOf("bob"));

    game.Tick(60);
    game.Enter(2, "cat");
    game.Tick(60);
    game.Enter(3, "dan");
    EXPECT_TRUE(game.TickInLockstep(60));
    for (const char* account : {"ann", "bob", "cat", "dan"}) {
      // Standing means a height within 0.05 of the ground at zero, after the character has had
      // time to settle.
      EXPECT_LT(FPMath::Abs(PositionOf(game, account).Y), 0.05_fp) << account;
      EXPECT_LT((PositionOf(game, account) - PositionOf(game, "ann")).Magnitude(), 3) << account;
    }
    // The upper bound of 3 alone would also pass if the two stood inside each other.
    EXPECT_GT((PositionOf(game, "ann") - PositionOf(game, "bob")).Magnitude(), 0.6_fp);
    EXPECT_THAT(log.Failures(), IsEmpty());
  }
}

TEST(Controllers, NewcomersTakeTheSpotsInTurnAndShoveNobody) {
  for (const char* map : {"Maps/TD2Template", "Maps/ZombieTag"}) {
    ControllerGame game(map);
    std::map<std::string, FPVector3> starts;
    for (const char* account : {"ann", "bob", "cat", "dan", "eve"}) {
      // The number of starts recorded so far serves as the slot: 0 for Ann, 1 for Bob, up to 4 for
      // Eve.
      game.Enter(static_cast<int>(starts.size()), account);
      starts[account] = PositionOf(game, account);
    }
    game.Tick(60);
    for (const auto& [account, start] : starts) {
      // A newcomer placed inside someone else would push them apart within the 60 ticks, and one
      // of them would miss its start by more than 0.05.
      EXPECT_LT((PositionOf(game, account) - start).Magnitude(), 0.05_fp) << map << " " << account;
    }
  }
}

// The map derives from the shipped spawner and replaces just the position in `Spot1`, the spot
// that the first player gets. It takes a plain `HeadlessGame`, because `ControllerGame` has no way
// to pass assets in.
TEST(Controllers, AMapCanStartItsPlayersSomewhereElse) {
  HeadlessGame game(
      {.Mode = GameMode::TD2, .Map = "Test#Map", .Assets = R"([{"class": "Map", "name": "Map", "Entities": [
    {"base": "Controllers/Spawner#Entity", "Components": {"HFSMAgent": {"Config": {"Values": {"Spot1":
      {"AssetRef": {"base": "Controllers/Spawner#ControlledEntity",
                    "Components": {"Transform3D": {"Position": [8, 0, 2]}}}}}}}}}]}])"});
  game.Join(0, "ann");
  game.Tick();
  const EntityRef character = game.Events<EventLocalPlayerControlledEntitySpawned>().at(0).Entity;
  // Compared exactly, which works because this is still the tick of the spawn.
  EXPECT_EQ(game.Frame().Get<Transform3D>(character).Position, FPVector3(8, 0, 2));
}

// Each case spoils one valid record and sends it from a slot that already has a controller. A
// refusal must leave that controller as it was.
TEST(Controllers, ABadRecordIsRefusedWithItsCodeAndChangesNothing) {
  using enum PlayerJoinError;
  // `Codes` is empty for the bad join mode, which is refused with a log line but without an event.
  // Where both the account and the display name are empty, just the account's code is expected,
  // since the first fault ends the check.
  const struct {
    std::function<void(RuntimePlayer&)> Spoil;
    std::vector<PlayerJoinError> Codes;
    std::string Line;
  } cases[] = {
      {[](auto& r) { r.AccountID.reset(); }, {NullOrEmptyAccountID}, "null or empty AccountID."},
      {[](auto& r) { r.AccountID = r.DisplayName = ""; }, {NullOrEmptyAccountID}, "null or empty AccountID."},
      {[](auto& r) { r.AccountID = std::string(37, 'a'); }, {InvalidLengthAccountID}, "too long AccountID."},
      {[](auto& r) { r.DisplayName = ""; }, {NullOrEmptyDisplayName}, "null or empty DisplayName."},
      // 128 characters, but 129 UTF-16 units.
      {[](auto& r) { r.DisplayName = std::string(127, 'n') + "🎈"; },
       {InvalidLengthDisplayName},
       "too long DisplayName."},
      {[](auto& r) { r.AvatarState = {}; }, {InvalidAvatarState}, "invalid AvatarState."},
      {[](auto& r) { r.PlayerJoinMode = PlayerJoinMode{2}; }, {}, "invalid PlayerJoinMode."},
  };
  // This record sits right at the limits, with 36 characters of account and 128 of display name,
  // and has to be accepted. The cases go one over: 37 and 129.
  RuntimePlayer longest = HeadlessGame::PlayerNamed(std::string(36, 'a'));
  longest.DisplayName = std::string(128, 'n');
  longest.AvatarState = AvatarState::None();

  for (const auto& [spoil, codes, line] : cases) {
    SCOPED_TRACE(line);
    ControllerGame game;
    game.Enter(0, longest);
    // Opened after the good record, so that the one expected line can come from the bad one alone.
    const LogCapture log;
    RuntimePlayer record = HeadlessGame::PlayerNamed("changed");
    spoil(record);
    game.Enter(0, record);

    EXPECT_EQ(Refusals(game), codes);
    EXPECT_THAT(log.Failures(), ElementsAre(HasSubstr("Player 0 sending " + line)));
    EXPECT_EQ(game.Controllers(), 1);
    // The lookup by the old account throws if the refused record has renamed the controller.
    const EntityRef controller = game.ControllerOf(*longest.AccountID).Entity;
    EXPECT_EQ(game.Frame().Get<Overlay>(controller).DisplayName.ToString(), longest.DisplayName);
  }
}

// Four records claim an id that is taken: by a connected player, by an AI, by an orphan while the
// sender has a controller, and by a player whose latest record was refused. The braces in the id
// check that the log prints it as plain text.
TEST(Controllers, AnAccountIdBelongsToOneControllerOnly) {
  ControllerGame game;
  const PlayerRef ann = game.Enter(0, "{ann}");
  const PlayerRef bob = game.Enter(1, "bob");
  game.Run(ann, *CreateAI("Robot"));
  const LogCapture log;

  game.Enter(2, "{ann}");
  EXPECT_THAT(log.Failures(),
              ElementsAre(HasSubstr("Player 0 already has AccountID {ann} that Player 2 is providing.")));
  game.Enter(2, "AI Controller 3-2");  // An AI has no player, but is no orphan.
  // Takes effect in the tick of the next `Enter`, the same one that handles the claim to Bob's id.
  game.Disconnect(bob);
  game.Enter(0, "bob");    // An orphan's id, from someone who has a controller.
  game.Enter(2, "{ann}");  // Her slot's record no longer says so, but her controller does.

  EXPECT_EQ(Refusals(game), std::vector(4, PlayerJoinError::DuplicateAccountID));
  // Ann, the orphaned Bob and the AI; slot 2 has gained nothing from its three attempts.
  EXPECT_EQ(game.Controllers(), 3);
  EXPECT_EQ(game.ControllerOf("{ann}").Controller.Player, ann);

  // A free id renames the controller in place, so the entity stays the same.
  const EntityRef hers = game.ControllerOf("{ann}").Entity;
  game.Enter(0, "anna");
  EXPECT_EQ(game.ControllerOf("anna").Entity, hers);
  EXPECT_TRUE(log.Contains("Player 0 updating AccountID from {ann} to anna"));
}

TEST(Controllers, ADroppedPlayersCharacterStopsAndIsTakenOverFromAnotherSlot) {
  ControllerGame game;
  const PlayerRef before = game.Enter(1, "bob");
  const EntityRef character = game.CharacterOf("bob");
  const FP start = PositionOf(game, "bob").X;
  game.Steer(before, {1, 0});
  game.Tick(30);
  game.Disconnect(before);
  game.Tick(60);
  // Measured 60 ticks after the disconnect, when the character has had time to come to rest.
  const FP stopped = PositionOf(game, "bob").X;
  EXPECT_GT(stopped - start, 2);

  // Drops the events of Bob's first arrival, so that what follows belongs to the takeover.
  game.ClearEvents();
  const PlayerRef after = game.Enter(2, "bob");
  game.Tick(30);
  EXPECT_EQ(game.CharacterOf("bob"), character);
  // The new player has not steered yet, so any movement here would be left over from the old
  // input.
  EXPECT_LT(FPMath::Abs(PositionOf(game, "bob").X - stopped), 0.01_fp);
  EXPECT_EQ(game.Events<EventPlayerControllerUpdated>().at(0).Player, after);
  EXPECT_THAT(game.Events<EventPlayerControllerCreated>(), IsEmpty());

  game.Steer(after, {-1, 0});
  game.Tick(30);
  EXPECT_LT(PositionOf(game, "bob").X, stopped - 1);
}

TEST(Controllers, ASpectatorHasNoCharacterButStillCommands) {
  ControllerGame game;
  const PlayerRef ann = game.Enter(0, "ann");
  game.Enter(0, ControllerGame::Spectator("ann"));
  // The despawn gets one tick beyond that of the record before the character has to be gone.
  game.Tick();
  EXPECT_EQ(game.Characters(), 0);
  EXPECT_EQ(game.Events<EventLocalPlayerControlledEntityDespawned>().size(), 1U);

  const LogCapture log;
  LogErrorCommand line;
  line.Message = "{0} is no pattern";
  game.Send(ann, line);
  // The tick is predicted before it is run, and the message must still be logged just once. Its
  // `{0}` must come out unformatted.
  game.Predict();
  game.Tick();
  EXPECT_THAT(log.Failures(), ElementsAre("{0} is no pattern"));

  game.Enter(0, "ann");
  EXPECT_EQ(game.Characters(), 1);
}

TEST(Controllers, LeavingRemovesControllerAndCharacterInOneTick) {
  ControllerGame game;
  const PlayerRef ann = game.Enter(0, "ann");
  const PlayerRef bob = game.Enter(1, "bob");
  game.Run(bob, DestroyPlayerControllerCommand());
  EXPECT_EQ(game.Controllers(), 1);
  EXPECT_EQ(game.Characters(), 1);
  EXPECT_EQ(game.Events<EventPlayerControllerDestroyed>().at(0).Player, bob);
  EXPECT_EQ(game.Events<EventPlayerControlledEntityDespawned>().at(0).Player, bob);
  EXPECT_THAT(game.Events<EventLocalPlayerControllerDestroyed>(), IsEmpty());

  // Bob has no controller any more, so nothing executes his command. An AI created here would
  // outlive Ann's departure and spoil the count of zero.
  game.Run(bob, *CreateAI("Nobody's"));
  game.Run(ann, DestroyPlayerControllerCommand());
  EXPECT_EQ(game.Controllers(), 0);
  EXPECT_EQ(game.Events<EventLocalPlayerControllerDestroyed>().size(), 1U);
}

TEST(AIControllers, AreNumberedDressedInOneColourAndDestroyedTogether) {
  ControllerGame game;
  const PlayerRef ann = game.Enter(0, "ann");
  // Bob's orphan keeps its character, which makes four together with Ann and the two AIs.
  game.Disconnect(game.Enter(1, "bob"));
  CompoundCommand two;
  two.Commands = {CreateAI("One"), CreateAI("Two")};
  game.Run(ann, two);

  EXPECT_EQ(game.Characters(), 4);
  const EntityRef second = game.ControllerOf("AI Controller 3-3").Entity;
  const Overlay& overlay = game.Frame().Get<Overlay>(second);
  const AvatarState& avatar = game.Frame().Get<Avatar>(second).Value;
  EXPECT_EQ(overlay.DisplayName.ToString(), "Two");
  EXPECT_THAT(OverlayState::Colors, testing::Contains(overlay.Value.CircleColor));
  // Circle and shirt share one colour from the palette, while the skin stays that of the fallback
  // avatar.
  EXPECT_EQ(avatar.ShirtColor, overlay.Value.CircleColor);
  EXPECT_EQ(avatar.SkinColor, AvatarState::Fallback().SkinColor);

  // The third is destroyed while it still waits for its character.
  const LogCapture log;
  CompoundCommand hasty;
  // The members run in order within one tick, so the second already finds the controller that the
  // first has made.
  hasty.Commands = {CreateAI("Three"), std::make_shared<DestroyAllAIControllersCommand>()};
  game.Run(ann, hasty);
  EXPECT_EQ(game.Controllers(), 2);
  EXPECT_EQ(game.Characters(), 2);
  // The spawner has to cope without an error with a queued controller that is gone.
  EXPECT_THAT(log.Failures(), IsEmpty());
}

TEST(ControllerCommands, WithABadNameOrAssetLeaveTheFrameAsItWouldHaveBeen) {
  ControllerGame game;
  // Serves as the yardstick: it goes through the same ticks without the bad commands, and the
  // checksums of both frames must match.
  ControllerGame undisturbed;
  const PlayerRef ann = game.Enter(0, "ann");
  undisturbed.Enter(0, "ann");
  const LogCapture log;

  // One character more than the 128 that a display name may have.
  game.Run(ann, *CreateAI(std::string(129, 'n')));
  CreateEntityCommand create;
  for (const char* path : {"Missing", "Characters/Tuning"}) {
    create.EntityPrototype = AssetRefEntityPrototype::FromPath(path);
    game.Run(ann, create);
  }
  // Makes up for the three ticks that the three bad commands took in the other game.
  undisturbed.Tick(3);
  EXPECT_EQ(game.Frame().Checksum(), undisturbed.Frame().Checksum());
  EXPECT_EQ(log.Failures().size(), 3U);

  create.EntityPrototype = AssetRefEntityPrototype::FromPath("Characters/Body");
  game.Run(ann, create);
  // A good path adds exactly one entity, which shows that the earlier commands failed because of
  // their paths.
  EXPECT_EQ(game.Frame().EntityCount(), undisturbed.Frame().EntityCount() + 1);
}

}  // namespace
}  // namespace tandemere::sim
