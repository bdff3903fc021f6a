/*
 * Runs spawning and the bounds rescue in a headless game, mostly by queueing requests or letting
 * players join, ticking, and reading the transforms. A small map with few usable cells makes the
 * search order and the fallback visible; the default map serves for crowds, snapping and falls.
 * Several tests also predict ahead, to show that neither a spawn nor a rescue happens before a
 * verified tick.
 */
#include <gmock/gmock.h>

#include <set>

#include "platform/lockstep/physics/PhysicsBody3D.h"
#include "simulation/model/PlayerJoin.h"
#include "simulation/model/components/LifetimeComponents.h"
#include "simulation/model/components/MatchComponents.h"
#include "simulation/model/components/ToolComponents.h"
#include "simulation/model/events/SpaceEvents.h"
#include "tests/simulation/Characters.h"
#include "tests/support/LogCapture.h"

namespace tandemere::sim {
namespace {

using enum PlayerSpawnStrategy;

// Three by three cells of size 2 around the origin, a unit high. The middle one, which is the entry, and the corners
// are not usable.
constexpr const char* kAssets = R"([
  {"class": "Map", "name": "Bare"},
  {"class": "Map", "name": "Cross", "UserAsset": {"class": "EnvironmentExtraData",
    "EntryPoints": [{"Point": {"X": 1, "Y": 1}, "Rotation": [0, 90, 0]}],
    "Grid": {"Origin": [-3, 0, -3], "XNormal": [1, 0, 0], "ZNormal": [0, 0, 1], "Scale": 2, "Width": 3, "Depth": 3,
             "CellProps": [[0, 1], [1, 1], [0, 1], [1, 1], [2, 1], [1, 1], [0, 1], [1, 1], [0, 1]]}}}
])";

const Transform3D& TransformOf(HeadlessGame& game, const std::string& account_id) {
  return game.Frame().Get<Transform3D>(CharacterOf(game.Frame(), account_id));
}

// Sets only what placement needs; no player, action or optional component is asked for.
PlayerSpawnData Request(const char* account_id, PlayerSpawnStrategy strategy, const FPVector3& position = {}) {
  return {.PlayerSpawnStrategy = strategy, .Position = position, .AccountID = FixedString<128>(account_id)};
}

TEST(Spawning, SearchesLeftDownRightUpAndThenDropsFromAbove) {
  const testing_support::LogCapture log;
  HeadlessGame game({.Map = "Test#Cross", .Assets = kAssets});
  // All five start at the unusable middle cell (1, 1). Its neighbours (0, 1), (1, 0), (2, 1) and
  // (1, 2) are taken in that order; cell 0 has its centre at -3 + 1 = -2. The fifth finds nothing
  // and hangs above the middle.
  const FPVector3 expected[] = {{-2, 1, 0}, {0, 1, -2}, {2, 1, 0}, {0, 1, 2}, {0, 8, 0}};
  for (int slot = 0; slot < 5; ++slot) game.Join(slot, std::to_string(slot));
  game.Tick();

  for (int slot = 0; slot < 5; ++slot) EXPECT_EQ(TransformOf(game, std::to_string(slot)).Position, expected[slot]);
  EXPECT_EQ(TransformOf(game, "0").Rotation, FPQuaternion::Euler(0, 90, 0));
  // The fallback sets a position only, so the entry's 90 degrees are not applied.
  EXPECT_EQ(TransformOf(game, "4").Rotation, FPQuaternion::Identity());
  EXPECT_TRUE(log.Contains("Failed to find valid spawn point for entity"));
  // The system has disabled itself after the round, which frees the set.
  EXPECT_FALSE(game.Frame().Globals().PlayerSpawnHashSet.IsValid());
}

TEST(Spawning, SixtyFourWhoJoinAtOnceGetACellEach) {
  HeadlessGame game;
  for (int slot = 0; slot < kMaxPlayers; ++slot) game.Join(slot, std::to_string(slot));
  ASSERT_TRUE(game.TickInLockstep(1));

  std::set<std::pair<FP, FP>> cells;
  for (auto [entity, info, transform] : game.Frame().Filter<PlayerInfo, Transform3D>()) {
    EXPECT_EQ(info.AccountID.ToString(), std::to_string(info.Player.Slot()));
    // Height 0 shows that nobody was dropped from above for want of a cell.
    EXPECT_EQ(transform.Position.Y, 0);
    cells.emplace(transform.Position.X, transform.Position.Z);
  }
  // A set of pairs drops duplicates, so two characters on one cell would make it smaller.
  EXPECT_EQ(cells.size(), 64U);
}

TEST(Spawning, OthersBlockACellButNotARestoreAndNobodyBlocksThemselves) {
  HeadlessGame game;
  const FPVector3 cell{0.5_fp, 0, 0.5_fp};
  const auto spawn = [&](const char* account_id, PlayerSpawnStrategy strategy, const FPVector3& position) {
    PlayerSpawnData::Enqueue(game.Frame(), Request(account_id, strategy, position));
    game.Tick();
    return TransformOf(game, account_id).Position;
  };
  // The position snaps to the centre of its cell, and the height of 7 is ignored.
  EXPECT_EQ(spawn("ann", ClosestPointOnGrid, {0.9_fp, 7, 0.1_fp}), cell);
  // Ann exists by now, so she is moved rather than created, and her own body doesn't push her off
  // the cell.
  EXPECT_EQ(spawn("ann", ClosestPointOnGrid, cell), cell);
  // Ann blocks the cell for Bob, who gets the first neighbour tried, one cell to the left.
  EXPECT_EQ(spawn("bob", ClosestPointOnGrid, cell), (FPVector3{-0.5_fp, 0, 0.5_fp}));
  EXPECT_EQ(spawn("cat", SessionRestore, cell), cell);
  // Four requests have been served, but the second one for Ann reused her character.
  EXPECT_EQ(game.Frame().ComponentCount<PlayerInfo>(), 3);

  // The extreme values must neither overflow nor miss the grid; the search has to start near its
  // corner.
  const FPVector3 far = spawn("dan", ClosestPointOnGrid, {FP::MaxValue(), 0, FP::MinValue()});
  EXPECT_TRUE(far.X > 17 && far.X < 20 && far.Z < -17 && far.Z > -20) << far;
}

TEST(Spawning, TheNewestRequestWinsAndWaitsForAVerifiedTick) {
  const testing_support::LogCapture log;
  HeadlessGame game;
  PlayerSpawnData::Enqueue(game.Frame(), Request("ann", SessionRestore, {1, 0, 0}));
  // Differs from the first request in position alone and still replaces it, since the account
  // decides.
  PlayerSpawnData::Enqueue(game.Frame(), Request("ann", SessionRestore, {2, 0, 0}));
  EXPECT_TRUE(log.Contains("PlayerSpawnData::Enqueue: duplicate playerSpawnData for AccountID ann"));
  // Three predicted ticks leave the queue waiting.
  EXPECT_EQ(game.Predict(3).ComponentCount<PlayerInfo>(), 0);

  ASSERT_TRUE(game.TickInLockstep(1)) << "the queue travels in a snapshot";
  EXPECT_EQ(TransformOf(game, "ann").Position.X, 2);
}

TEST(Spawning, AnUnknownStrategyIsAnEntryPointAndAMapWithoutAGridOnlyRestores) {
  const testing_support::LogCapture log;
  HeadlessGame cross({.Map = "Test#Cross", .Assets = kAssets});
  // 7 is no enumerator, so the request takes the path after the switch. The entry is the unusable
  // middle cell, which makes its left neighbour the expected place.
  PlayerSpawnData::Enqueue(cross.Frame(), Request("ann", PlayerSpawnStrategy{7}));
  cross.Tick();
  EXPECT_EQ(TransformOf(cross, "ann").Position, (FPVector3{-2, 1, 0}));
  EXPECT_TRUE(log.Contains("no PlayerSpawnStrategy provided, using default strategy EntryPoint for"));

  HeadlessGame bare({.Map = "Test#Bare", .Assets = kAssets});
  bare.Join(0, "ann");
  bare.Join(1, PlayerAt("bob", {1, 2, 3}));
  bare.Tick();
  EXPECT_TRUE(log.Contains("[SpawnPlayerEntitySystem] No environmentExtraData provided."));
  // Only Bob exists: Ann's request needs a grid and is dropped before an entity is made for her.
  EXPECT_EQ(bare.Frame().EntityCount(), 1);
  EXPECT_EQ(TransformOf(bare, "bob").Position, (FPVector3{1, 2, 3}));
}

TEST(Spawning, ResumesASavedActionUnlessItIsTheDespawnOrNoActionAtAll) {
  // Four kinds of saved id: an action that can resume, the despawn action, an asset that is no
  // action, and a path without an asset. The last three start the spawn action, and the saved mod
  // of 9 is then not applied.
  const struct {
    const char* Saved;
    const char* Started;
    int Mod;
  } cases[] = {{"Characters/Actions#DanceDisco", "Characters/Actions#DanceDisco", 9},
               {"Characters/Actions#Despawn", "Characters/Actions#Spawn", 0},
               {"Characters/Tuning", "Characters/Actions#Spawn", 0},
               {"Nothing", "Characters/Actions#Spawn", 0}};
  for (const auto& [saved, started, mod] : cases) {
    HeadlessGame game;
    PlayerSpawnData request = Request("ann", EntryPoint);
    request.ActionStateID = AssetGuid::FromPath(saved);
    request.AvatarMods[31] = 9;
    // Called directly, without queue or tick, so that the first action is seen just as it was
    // started.
    const EntityRef ann = request.CreateEntityFromData(game.Frame());
    EXPECT_EQ(game.Frame().Get<ActionPerformer>(ann).CurrentState, AssetRefActionState::FromPath(started)) << saved;
    EXPECT_EQ(game.Frame().Get<AvatarMods>(ann).Components[31], mod) << saved;
  }
}

TEST(Spawning, ARequestMadeFromACharacterRecreatesIt) {
  HeadlessGame game;
  Frame& frame = game.Frame();
  const EntityRef ann = JoinAt(game, 5, "ann").EntityRef;
  frame.Add(ann, Score{12});
  frame.Add<TestTuvlet>(ann);
  frame.Add<BrowseBackpack>(ann);
  frame.Add<TeleportDetails>(ann);
  frame.Get<AvatarMods>(ann).Components[2] = -4;
  frame.Get<CharacterFlagsSet>(ann).FlagsActionSystem = CharacterFlags::RotationDisabled;
  // The request has to be made before the character is destroyed, because it is read from its
  // components.
  PlayerSpawnData::Enqueue(frame, PlayerSpawnData::CreateDataFromEntity(frame, ann, FPVector3{6, 0, 6}));
  frame.Destroy(ann);
  game.Tick();

  const EntityRef again = CharacterOf(frame, "ann");
  EXPECT_EQ(frame.Get<PlayerInfo>(again).Player.Slot(), 5);
  // 6 lies in the cell from 6 to 7, whose centre is 6.5.
  EXPECT_EQ(frame.Get<Transform3D>(again).Position, (FPVector3{6.5_fp, 0, 6.5_fp}));
  EXPECT_EQ(frame.Get<Score>(again).Value, 12);
  EXPECT_EQ(frame.Get<AvatarMods>(again).Components[2], -4);
  EXPECT_EQ(frame.Get<CharacterFlagsSet>(again).Flags, CharacterFlags::RotationDisabled | CharacterFlags::Kinematic);
  EXPECT_TRUE(frame.Has<TestTuvlet>(again) && frame.Has<BrowseBackpack>(again));
  // She did have TeleportDetails, but a request made from a character leaves it out; InParty she
  // never had.
  EXPECT_FALSE(frame.Has<TeleportDetails>(again) || frame.Has<InParty>(again));
  EXPECT_EQ(game.Events<EventSetTuvletAvatar>().size(), 1U);
}

TEST(OutOfBounds, WalkingOffTheEdgeLeadsBackToAnEntryPointAtRest) {
  HeadlessGame game;
  const PlayerInfo ann = JoinAt(game, 0, "ann", {19, 0, 0});
  const auto& transform = game.Frame().Get<Transform3D>(ann.EntityRef);
  game.Steer(ann.Player, {1, 0});
  // Waits until she has clearly left the floor in verified ticks before predicting the rest of the
  // fall.
  ASSERT_TRUE(game.TickUntil([&] { return transform.Position.Y < -5; }));
  game.Steer(ann.Player, {});
  // On predicted frames the bounds are not checked, so she falls on.
  EXPECT_LT(game.Predict(60).Get<Transform3D>(ann.EntityRef).Position.Y, -20) << "a guess rescues nobody";

  ASSERT_TRUE(game.TickUntil([&] { return transform.Position.Y == 0; }));
  EXPECT_THAT(transform.Position, testing::AnyOf(FPVector3{0.5_fp, 0, 0.5_fp}, FPVector3{-9.5_fp, 0, 0.5_fp},
                                                 FPVector3{10.5_fp, 0, 0.5_fp}));
  // Without the reset she would arrive with the speed of her fall.
  EXPECT_LT(game.Frame().Get<PhysicsBody3D>(ann.EntityRef).Velocity.Magnitude(), 1);
}

TEST(OutOfBounds, ALeaverWhoFallsInTheirLastTickIsNotBroughtBack) {
  HeadlessGame game;
  const EntityRef ann = JoinAt(game, 0, "ann").EntityRef;
  // Two ticks to live: she must be out of bounds while her end is near, and a request queued then
  // would bring her back as a new character.
  game.Frame().Add(ann, SelfDestruct{2 * Frame::DeltaTime});
  game.Frame().Get<Transform3D>(ann).Position.Y = -100;
  game.Tick(2);
  EXPECT_EQ(game.Frame().ComponentCount<PlayerInfo>(), 0);
}

TEST(OutOfBounds, AFaceIsOutsideAndOnlyCharactersAreRescued) {
  HeadlessGame game;
  Frame& frame = game.Frame();
  const EntityRef ann = JoinAt(game, 0, "ann").EntityRef;
  const EntityRef body = game.Create("Characters/Body");
  frame.Add<InParty>(ann);
  frame.Get<Transform3D>(body).Position = {0, -100, 0};
  // The largest value below the limit of 200 is still inside, so she stays where she is.
  frame.Get<Transform3D>(ann).Position.X = 200 - FP::FromRaw(1);
  game.Tick(2);
  EXPECT_GT(frame.Get<Transform3D>(ann).Position.X, 199);

  // Exactly on the limit she is signalled, and within two ticks she is back on the grid.
  frame.Get<Transform3D>(ann).Position.X = 200;
  game.Tick(2);
  EXPECT_LT(frame.Get<Transform3D>(ann).Position.X, 20);
  // The plain body is signalled as well but has no PlayerInfo, so its fall is not interrupted.
  EXPECT_LT(frame.Get<PhysicsBody3D>(body).Velocity.Y, -0.5_fp);
}

}  // namespace
}  // namespace tandemere::sim
