/*
 * Covers the commands that build up a space: their bytes, their use at start-up and their handling
 * of bad data. Each test gets a fresh game whose assets hold one ball prototype, and a log capture
 * to count warnings and errors. EntityCount is the usual check that nothing extra was created.
 */
#include "platform/lockstep/ecs/Simulation.h"
#include "platform/lockstep/physics/PhysicsBody3D.h"
#include "simulation/model/commands/CharacterCommands.h"
#include "simulation/model/commands/GeneralCommands.h"
#include "simulation/model/components/ToolComponents.h"
#include "simulation/model/helpers/PlayerPersistence.h"
#include "tests/simulation/Characters.h"
#include "tests/support/LogCapture.h"

namespace tandemere::sim {
namespace {

constexpr PlayerRef kSlot0 = PlayerRef::FromSlot(0);
constexpr const char* kAssets = R"([{"class": "EntityPrototype", "name": "Ball", "Components": {
  "Transform3D": {"Position": [5, 1, 0]}, "PhysicsBody3D": {"Mass": 2},
  "PhysicsCollider3D": {"Shape": {"Type": "Sphere", "Radius": 0.2}, "Layer": "Dynamic Objects"}}}])";

CreateEntityCmd Create(std::string_view path) {
  CreateEntityCmd command;
  command.EntityPrototype = AssetRefEntityPrototype::FromPath(path);
  return command;
}

class SpaceCommands : public testing::Test {
 protected:
  testing_support::LogCapture log_;
  HeadlessGame game_{{.Assets = kAssets}};
  Frame& frame_ = game_.Frame();
};

TEST_F(SpaceCommands, HaveTheirWireForms) {
  const CommandRegistry& commands = game_.Simulation().Commands();
  PruneCmd prune;
  prune.AccountIDs = {"a"};
  // The id, a count of 1, and then, one bit up for "not absent", a length of 1 and the letter.
  EXPECT_EQ(commands.Encode(prune), (Bytes{10, 0, 1, 0, 0, 0, 1 << 1, 0, 'a' << 1, 0}));
  // The count reads 0xffffffff and no entries follow, so decoding has to throw instead of looping.
  EXPECT_THROW(commands.Decode(Bytes{10, 0, 0xff, 0xff, 0xff, 0xff}), SerializationError);
  // Here the count is 0x7fffffff, with a single byte left for its entries.
  EXPECT_THROW(commands.Decode(Bytes{10, 0, 0xff, 0xff, 0xff, 0x7f, 0xff}), SerializationError);

  SpawnTuvletCmd spawn;
  spawn.Data.Position.X = FP::FromRaw(3);
  spawn.Data.CustomPlayerComponents = CustomPlayerComponents::BuddyWanderType;
  spawn.Data.IsServerCmd = true;
  // These sizes add up to 139 bytes, the first two for the id.
  Bytes expected(2 + 48 + 8 + 64 + 8 + 8 + 1);
  expected[0] = 9;
  // One set bit comes first and moves the rest up by one, so a raw 3 becomes 1 | 6 = 7.
  expected[2] = 1 | 3 << 1;
  // The components value starts 128 bytes after the id, again moved up by one bit: 8 becomes 16.
  expected[2 + 128] = 8 << 1;
  expected.back() = 1 << 1;
  EXPECT_EQ(commands.Encode(spawn), expected);
}

TEST_F(SpaceCommands, ASavedSpaceIsRestoredThroughSlotZeroUntilSomeoneJoins) {
  HeadlessGame earlier;
  const EntityRef saved = JoinAt(earlier, 3, "ann", {4, 0, 4}).EntityRef;
  earlier.Frame().Add<UsingGameLauncher>(saved);
  earlier.Frame().Get<AvatarMods>(saved).Components[5] = 7;
  SpawnTuvletCmd restore;
  restore.Data = SpawnTuvletCmd::CmdData::Restoring(
      FramePersistenceExtensions::TryGetPlayerPersistenceDataList(earlier.Frame())->at(0));

  game_.Send(kSlot0, restore);
  // Slot 1 has no character and start-up reads slot 0 alone, so this ball must not appear.
  game_.Send(PlayerRef::FromSlot(1), Create("Test#Ball"));
  // A predicted frame must not restore anything, as start-up waits for the verified one.
  EXPECT_FALSE(game_.Predict().Globals().PlayerSpawnHashSet.IsValid());
  game_.Tick(2);
  const EntityRef ann = CharacterOf(frame_, "ann");
  EXPECT_EQ(frame_.EntityCount(), 1);
  EXPECT_EQ(frame_.Get<Transform3D>(ann).Position, earlier.Frame().Get<Transform3D>(saved).Position);
  EXPECT_EQ(frame_.Get<AvatarMods>(ann).Components[5], 7);
  EXPECT_TRUE(frame_.Has<UsingGameLauncher>(ann));
  EXPECT_FALSE(frame_.Has<TestTuvlet>(ann));

  const PlayerRef back = game_.Join(2, "ann");
  game_.Tick();
  // The returning player takes over the restored character, which keeps its EntityRef.
  EXPECT_EQ(frame_.Get<PlayerInfo>(ann).Player, back);
  game_.Disconnect(back);
  // Slot 0 has no character and the start-up system disabled itself when ann joined, so nothing is
  // left to execute this.
  game_.Send(kSlot0, Create("Test#Ball"));
  game_.Tick(2);
  EXPECT_EQ(frame_.EntityCount(), 1) << "the start-up is over for good";
}

TEST_F(SpaceCommands, AtStartUpOnlyThoseThatNeedNoCharacterRun) {
  CompoundCommand compound;
  compound.Commands = {std::make_shared<LeaveCmd>(), std::make_shared<SetCharacterFlagsCmd>(),
                       std::make_shared<CreateEntityCmd>(Create("Test#Ball"))};
  game_.Send(kSlot0, compound);
  game_.Tick();
  EXPECT_EQ(frame_.EntityCount(), 1);
  // One warning each for LeaveCmd and SetCharacterFlagsCmd, which act on the sender. The ball
  // needs no character and is the one entity counted above.
  EXPECT_EQ(log_.Lines(core::LogKind::Warning).size(), 2U);
  EXPECT_TRUE(log_.Failures().empty());
}

TEST_F(SpaceCommands, BadAssetsAndOverlongIdsChangeNothing) {
  const PlayerInfo ann = JoinAt(game_, 0, "ann");
  SpawnTuvletCmd spawn;
  spawn.Data.AccountID = std::string(64, 'x');
  game_.Send(ann.Player, spawn);
  game_.Send(ann.Player, Create("Characters/Tuning"));
  game_.Send(ann.Player, Create("Nothing"));
  game_.Tick(4);
  EXPECT_EQ(frame_.EntityCount(), 1);
  // One error for each of the three commands sent, while ann stays the only entity.
  EXPECT_EQ(log_.Lines(core::LogKind::Error).size(), 3U);
}

TEST_F(SpaceCommands, TheTwoUnregisteredOnesWorkWhenCalled) {
  const PlayerInfo ann = JoinAt(game_, 0, "ann");
  const EntityRef ball = game_.Create("Test#Ball");
  CreateImpulseCmd push;
  push.force = {0, 6, 0};
  push.radius = 6;
  push.Execute(frame_, ann);
  // The ball at (5, 1, 0) is about 5.1 from the origin, within the radius of 6. Its mass is 2, so
  // a force of 6 gives a velocity of 3.
  EXPECT_EQ(frame_.Get<PhysicsBody3D>(ball).Velocity, (FPVector3{0, 3, 0}));

  SetNavPointCmd go;
  go.targetPos = {1, 2, 3};
  frame_.Add<NavMeshPathfinder>(ann.EntityRef);
  go.Execute(frame_, ann);
  EXPECT_EQ(frame_.Get<NavMeshPathfinder>(ann.EntityRef).Target, go.targetPos);
  // Encode has nothing to give for a command that isn't registered, which is why this test calls
  // Execute directly.
  EXPECT_FALSE(game_.Simulation().Commands().Encode(push) || game_.Simulation().Commands().Encode(go));
}

}  // namespace
}  // namespace tandemere::sim
