/*
 * Tests the tool systems in headless games. Buddies are tried in the default game, while the other
 * two tests pass in `TestBuild`, which forwards to `Game` and appends systems to its list. Each
 * test sets up characters, runs a number of ticks and then reads the components that the systems
 * wrote.
 */
#include "platform/lockstep/ecs/GameDefinition.h"
#include "simulation/model/commands/GeneralCommands.h"
#include "simulation/model/setup/Game.h"
#include "simulation/systems/tools/ToolSystems.h"
#include "tests/simulation/Characters.h"

namespace tandemere::sim {
namespace {

/// The shipped game, followed by the four systems that it doesn't list.
class TestBuild final : public GameDefinition {
  void RegisterTypes(Schema& schema) const override { Game().RegisterTypes(schema); }
  std::unique_ptr<lockstep::RuntimeConfig> CreateRuntimeConfig() const override { return Game().CreateRuntimeConfig(); }
  std::unique_ptr<lockstep::RuntimePlayer> CreateRuntimePlayer() const override { return Game().CreateRuntimePlayer(); }
  std::unique_ptr<lockstep::Frame> CreateFrame(FrameContext& context) const override {
    return Game().CreateFrame(context);
  }
  void AddCommands(CommandRegistry& commands, const lockstep::RuntimeConfig& config,
                   const SimulationConfig& simulation_config) const override {
    Game().AddCommands(commands, config, simulation_config);
  }
  SystemList CreateSystems(const lockstep::RuntimeConfig& config,
                           const SimulationConfig& simulation_config) const override {
    SystemList list = Game().CreateSystems(config, simulation_config);
    // Of these four, only this one is enabled from the start. The tests switch on the setup
    // systems themselves, and the ghost vertices setup in turn enables the measurement, which is
    // listed after it.
    AddSystem<AutoSetAccountIDSystem>(list);
    AddSystem<SetupAutoInputSystem>(list);
    AddSystem<SetupGhostVerticesTestSystem>(list);
    AddSystem<GhostVerticesTestSystem>(list);
    return list;
  }
};

const TestBuild kTestBuild;

// A floor of two abutting slabs, with their seam at z = 2.
constexpr const char* kAssets = R"([{"class": "Map", "name": "Seam",
  "Modules": [{"class": "StaticColliders", "Colliders": [
    {"Position": [0, -1, -8], "Shape": {"Type": "Box", "Extents": [20, 1, 10]}},
    {"Position": [0, -1, 12], "Shape": {"Type": "Box", "Extents": [20, 1, 10]}}]}],
  "Entities": [{"Components": {"GhostVerticesTestDataRef": {"Value": {
    "CharacterPhysicsDataRef": {"base": "Characters/Tuning", "MovementSpeed": 10}}}}}]}])";

TEST(Buddies, AreSpawnedNearbyWanderAtFullStickAndAreDeleted) {
  HeadlessGame game;
  Frame& frame = game.Frame();
  const PlayerInfo ann = JoinAt(game, 0, "ann", {-15, 0, -15});
  SpawnTuvletCmd spawn;
  spawn.Data.CustomPlayerComponents = CustomPlayerComponents::BuddyWanderType;
  game.Send(ann.Player, spawn);
  game.Tick();
  // The expected name ends in the number of the tick that handled the command, so it is put
  // together before the next tick changes that number.
  const std::string name = "TTuvlet" + std::to_string(frame.Number);
  // A copy of the generator, taken before the tick, replays the draws that the wander system is
  // about to make.
  RNG draws = frame.RNG;
  game.Tick();

  const EntityRef buddy = CharacterOf(frame, name);
  const FPVector2& stick = frame.Get<CharacterPhysicsInput>(buddy).JoystickDirection;
  // Normalising drops the drift rate and the time step, so a draw less one half gives the same
  // direction as the system's formula, starting from no direction. Draws of 0.9 and 0.2 give (0.4,
  // -0.3), which becomes (0.8, -0.6).
  const FPVector2 first_step{draws.Next() - 0.5_fp, draws.Next() - 0.5_fp};
  EXPECT_LT(FPVector2::Distance(stick, first_step.Normalized()), 0.01_fp);
  // Equal generators show that the tick made exactly two draws, one for each axis.
  EXPECT_EQ(frame.RNG, draws);

  ASSERT_TRUE(game.TickInLockstep(40));
  EXPECT_NEAR(ToDouble(stick.Magnitude()), 1, 0.001);
  EXPECT_GT(frame.Get<Transform3D>(buddy).Position.Magnitude(), 1.5_fp);

  game.Send(ann.Player, DeleteSpawnedTuvletsCmd());
  game.Tick(2);
  EXPECT_FALSE(frame.Exists(buddy));
  EXPECT_TRUE(frame.Exists(ann.EntityRef));
}

TEST(TestBuild, NamesCharactersOnceAndCanTakeThemFromTheirPlayers) {
  HeadlessGame game({.Rules = &kTestBuild});
  Frame& frame = game.Frame();
  const EntityRef nameless = game.CreateBareCharacter({}, "");
  const PlayerInfo ann = JoinAt(game, 0, "ann");
  // Created after the join, by which time the naming pass has switched itself off. Its account
  // therefore stays empty, which shows that the pass runs once.
  const EntityRef late = game.CreateBareCharacter({}, "");
  frame.SystemEnable<SetupAutoInputSystem>();
  game.Tick(40);

  EXPECT_EQ(frame.Get<PlayerInfo>(nameless).AccountID.ToString(), nameless.ToString());
  EXPECT_TRUE(frame.Get<PlayerInfo>(late).AccountID.IsEmpty());
  EXPECT_TRUE(frame.Has<TestTuvlet>(ann.EntityRef));
  EXPECT_GT(frame.Get<Transform3D>(ann.EntityRef).Position.Magnitude(), 1);
}

TEST(TestBuild, FindsNoBumpAtASeamButNoticesAHop) {
  HeadlessGame game({.Map = "Test#Seam", .Assets = kAssets, .Rules = &kTestBuild});
  Frame& frame = game.Frame();
  const EntityRef ann = JoinAt(game, 0, "ann").EntityRef;
  const EntityRef bob = JoinAt(game, 1, "bob", {5, 0, 0}).EntityRef;
  // Enabled only after both characters exist, because the setup turns off player spawning and
  // measures whoever is there at its update.
  frame.SystemEnable<SetupGhostVerticesTestSystem>();
  game.Tick(10);
  // Lifts bob after his starting height has been noted, so the fall back counts as time in the
  // air.
  frame.Get<Transform3D>(bob).Position.Y = 1;
  // The systems that take in player data and spawn characters are off by now, so this player adds
  // nothing to the final count of two.
  game.Join(2, PlayerAt("shut out", {}));
  game.Tick(80);

  // The default squared range of 64 ends the steering after 8 units, well beyond the seam. At a
  // speed of 10 the character overshoots a little, hence 8.6.
  EXPECT_NEAR(ToDouble(frame.Get<Transform3D>(ann).Position.Z), 8.6, 0.3) << "stopped past the range";
  EXPECT_EQ(frame.Get<GhostVerticesTest>(ann).ContactlessFrameCount, 0);
  EXPECT_LT(frame.Get<GhostVerticesTest>(ann).MaxHeight, 0.01_fp);
  EXPECT_GT(frame.Get<GhostVerticesTest>(bob).ContactlessFrameCount, 10);
  EXPECT_GT(frame.Get<GhostVerticesTest>(bob).MaxHeight, 0.9_fp);
  EXPECT_EQ(frame.ComponentCount<PlayerInfo>(), 2);
}

}  // namespace
}  // namespace tandemere::sim
