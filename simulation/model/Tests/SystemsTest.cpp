/*
 * Runs systems for real and checks how signals, entity filters, failures and memory behave. Small
 * systems go into a Rig, which offers them the game's types on an empty map; the later tests use
 * whole headless games. The tests of steady ticks share one counter, which the replaced operator
 * new raises: they first run the same work as a warm-up, so that buffers can reach their final
 * size, and then demand that the counter stands still.
 */
#include <gmock/gmock.h>

#include <cstdlib>

#include "platform/lockstep/assets/AssetDatabase.h"
#include "platform/lockstep/ecs/Simulation.h"
#include "simulation/model/PresentationState.h"
#include "simulation/model/System.h"
#include "simulation/model/components/ControllerComponents.h"
#include "simulation/model/components/LifetimeComponents.h"
#include "simulation/model/events/SpaceEvents.h"
#include "simulation/model/setup/Game.h"
#include "simulation/systems/backpack/Tests/Items.h"
#include "tests/simulation/Characters.h"
#include "tests/support/LogCapture.h"

namespace {
// Other code of the program counts here too, so only the difference between two readings means
// something.
size_t allocations = 0;
}

// Replaced for this whole program, to count allocations.
void* operator new(size_t size) {
  ++allocations;
  return std::malloc(size);
}
// Goes through the counting version, so that its memory also comes from malloc, which the deletes
// below rely on.
void* operator new(size_t size, const std::nothrow_t&) noexcept { return operator new(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, size_t) noexcept { std::free(memory); }

namespace tandemere::sim {
namespace {

/// The game's types under the systems `Listed`, on an empty map.
template <class... Listed>
class Rig final : public GameDefinition {
 public:
  void RegisterTypes(Schema& schema) const override { RegisterComponents(schema); }
  std::unique_ptr<lockstep::RuntimeConfig> CreateRuntimeConfig() const override {
    return std::make_unique<RuntimeConfig>();
  }
  std::unique_ptr<lockstep::RuntimePlayer> CreateRuntimePlayer() const override { return nullptr; }
  std::unique_ptr<lockstep::Frame> CreateFrame(FrameContext& context) const override {
    return std::make_unique<Frame>(context);
  }
  SystemList CreateSystems(const lockstep::RuntimeConfig&, const SimulationConfig&) const override {
    // The fold below adds the systems from left to right, so the order of the template arguments
    // is the order of the list, and a type may be listed twice.
    SystemList list;
    (AddSystem<Listed>(list), ...);
    return list;
  }
  void AddCommands(CommandRegistry&, const lockstep::RuntimeConfig&, const SimulationConfig&) const override {}

  static Bytes ConfigBytes() {
    RuntimeConfig config;
    // Both paths must match the names under which Assets holds its files.
    config.Map = AssetRef<Map>::FromPath("Map");
    config.SimulationConfig = AssetRef<SimulationConfig>::FromPath("Config");
    return RuntimeConfig::ToByteArray(config);
  }

  // These members are built in the order of declaration and each needs the one before: Simulation
  // reads Assets, Owned comes from Simulation, and World refers into Owned.
  AssetDatabase Assets{*this,
                       std::vector<AssetFile>{{"Map", core::Node::Parse(R"({"class": "Map"})")},
                                              {"Config", core::Node::Parse(R"({"class": "SimulationConfig"})")}}};
  lockstep::Simulation Simulation{Assets, ConfigBytes()};
  std::unique_ptr<lockstep::Frame> Owned = Simulation.CreateFrame();
  sim::Frame& World = Frame::Of(*Owned);
};

struct Meddler final : System, ISignalOnPlayerControllerDestroyed {
  void OnPlayerControllerDestroyed(Frame& frame, EntityRef, PlayerController controller) override {
    // Notes the type it received, then overwrites its own copy. With a shared controller the
    // second receiver would note Human instead of AI.
    frame.Scratch<std::vector<PlayerType>>().push_back(std::exchange(controller.PlayerType, PlayerType::Human));
  }
};

TEST(Signals, GiveEachReceiverItsOwnCopy) {
  Rig<Meddler, Meddler> rig;
  rig.World.Signals.OnPlayerControllerDestroyed({}, {.PlayerType = PlayerType::AI});
  // No system of this rig receives this signal; raising it must simply do nothing.
  rig.World.Signals.OnMatchSummaryStarted({});
  EXPECT_THAT(rig.World.Scratch<std::vector<PlayerType>>(), testing::ElementsAre(PlayerType::AI, PlayerType::AI));
}

struct Doubler final : EntitySystem<Without<Destroy>, SelfDestruct> {
  void Update(Frame&, EntityRef, SelfDestruct& countdown) override {
    if (countdown.Lifetime < 0) throw core::Error("negative");
    countdown.Lifetime *= 2;
  }
};

TEST(EntitySystem, SkipsExcludedEntitiesAndOutlivesAFailingOne) {
  const testing_support::LogCapture log;
  Rig<Doubler> rig;
  Frame& frame = rig.World;
  const EntityRef entities[] = {frame.Create(), frame.Create(), frame.Create()};
  // One entity per case: the first makes Update throw, the second is excluded by Destroy and stays
  // at 1, the third doubles to 2 although the first failed in the same tick.
  frame.Add(entities[0], SelfDestruct{-1});
  frame.Add(entities[1], SelfDestruct{1});
  frame.Add(entities[2], SelfDestruct{1});
  frame.Add<Destroy>(entities[1]);

  rig.Simulation.Simulate(frame, {});
  EXPECT_EQ(frame.Get<SelfDestruct>(entities[1]).Lifetime, 1);
  EXPECT_EQ(frame.Get<SelfDestruct>(entities[2]).Lifetime, 2);
  EXPECT_EQ(log.Failures().size(), 1U);
}

/// Each tick replaces every voice, growing its set, and raises an event from the added signal.
struct Busybody final : EntitySystem<PlayerInput>, ISignalOnComponentAdded<VoiceChat> {
  void Update(Frame& frame, EntityRef entity, PlayerInput& input) override {
    input.Value = frame.GetPlayerInput(entity.Index);
    // Removing it first lets the add raise OnAdded again on every tick.
    frame.Remove<VoiceChat>(entity);
    frame.Add<VoiceChat>(entity);
    frame.Destroy(frame.Create());
  }
  void OnAdded(Frame& frame, EntityRef entity, VoiceChat& voice) override {
    for (int index = 0; index < 20; ++index) frame.Resolve(voice.MutedPlayers).Add({index, 1});
    frame.Events.HitStop(entity);
  }
};

TEST(SteadyTicks, AllocateNothing) {
  Rig<Busybody> rig;
  const auto predicted = rig.Simulation.CreateFrame();
  const Bytes input = Input{.Direction = {1, 0}}.ToByteArray();
  TickInput tick;
  for (PlayerTick& player : tick.Players) {
    player = {.Connected = true, .Input = input};
    rig.World.Add<PlayerInput>(rig.World.Create());
  }
  const auto step = [&] {
    rig.Simulation.Events().Clear();
    rig.Simulation.Simulate(rig.World, tick);
    predicted->CopyFrom(rig.World);
    rig.Simulation.Simulate(*predicted, tick);
  };
  for (int warmUp = 0; warmUp < 3; ++warmUp) step();

  const size_t before = allocations;
  for (int count = 0; count < 20; ++count) step();
  // Shows that the counter is hooked up at all; otherwise the next check would pass as 0 equals 0.
  EXPECT_GT(before, 0U);
  EXPECT_EQ(allocations, before);
  // Each of the 64 players' entities raises one event in the verified tick and one in the
  // predicted tick: 64 × 2. Older events were cleared when the step began.
  EXPECT_EQ(rig.Simulation.Events().Raised().size(), 128U);
}

TEST(SteadyTicks, AllocateNothingInAYardFullOfWalkingAndJumpingPlayers) {
  HeadlessGame game;
  FillTheYard(game);
  const auto walk_a_lap = [&] {
    size_t while_ticking = 0;
    for (int leg = 0; leg < 4; ++leg) {
      SteerRoundSquares(game, leg);
      // Presses the button if it is up and releases it if it is down, so a player's button changes
      // once a lap, and the two warm-up laps cover both changes.
      game.Hold(PlayerRef::FromSlot(leg), InputButtons::Button0, !game.Frame().GetPlayerInput(leg).Button0.IsDown());
      const size_t before = allocations;
      game.Tick(30);
      game.Predict(4);
      while_ticking += allocations - before;
    }
    return while_ticking;
  };
  for (int warm_up = 0; warm_up < 2; ++warm_up) walk_a_lap();
  EXPECT_EQ(walk_a_lap(), 0U);
  EXPECT_EQ(game.Frame().ComponentCount<PlayerInfo>(), kMaxPlayers);
}

/// The allocations of `count` verified ticks, each with a prediction ahead of it and a pull after it.
size_t AllocationsOfTicks(HeadlessGame& game, int count) {
  game.ClearEvents();
  const size_t before = allocations;
  for (int tick = 0; tick < count; ++tick) {
    game.Predict(2);
    game.Tick();
    PresentationExtensions::TryGetAllPresentationStates(game.Frame());
  }
  return allocations - before;
}

TEST(SteadyTicks, AllocateNothingWhileABallIsKickedAndAPortalDeparts) {
  HeadlessGame game({.Portals = true});
  game.Create("Portals/Portal#Entity");
  JoinAt(game, 0, "ann");
  const PlayerInfo bob = JoinAt(game, 1, "bob", {5, 0, -10});
  game.Send(bob.Player, Equip("BeachBall"));
  game.Tick();
  const EntityRef ball = game.Frame().Get<Backpack>(bob.EntityRef).ItemInstance;
  const auto play_a_round = [&] {
    // Puts the ball back one unit from where bob joined, z = -10, so that each round starts with
    // it in the same place.
    game.Frame().Get<Transform3D>(ball).Position = {5, 0.4_fp, -9};
    return AllocationsOfTicks(game, 605);  // From one departure to the next.
  };

  play_a_round();
  EXPECT_EQ(play_a_round(), 0U);
  // Without these events the zero would prove little, as neither the kick nor the departure would
  // have been measured.
  EXPECT_FALSE(game.Events<EventHitStop>().empty());
  EXPECT_FALSE(game.Events<EventPortalActivated>().empty());
}

TEST(SteadyTicks, AllocateNothingWhileControllersWalkJumpAndSpeak) {
  HeadlessGame game({.Mode = GameMode::TD2, .Map = "Maps/TD2Template"});
  for (int slot = 0; slot < 16; ++slot) {
    const PlayerRef player = game.Join(slot, std::to_string(slot));
    // Slot numbers serve as angles in radians, so the sixteen walk in different directions; slot 0
    // gets (1, 0).
    game.Steer(player, {FPMath::Cos(slot), FPMath::Sin(slot)});
    game.Hold(player, InputButtons::Button0 | InputButtons::ReservedButton0);
  }
  AllocationsOfTicks(game, 10);

  EXPECT_EQ(AllocationsOfTicks(game, 300), 0U);
  EXPECT_EQ(PresentationExtensions::TryGetAllPresentationStates(game.Frame()).size(), 16U);
}

}  // namespace
}  // namespace tandemere::sim
