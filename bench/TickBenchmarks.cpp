#include <benchmark/benchmark.h>

#include "bench/AllocationCount.h"
#include "platform/core/Files.h"
#include "platform/lockstep/ai/HFSMAgent.h"
#include "platform/lockstep/assets/AssetDatabase.h"
#include "platform/lockstep/ecs/Simulation.h"
#include "platform/lockstep/math/FP.h"
#include "platform/lockstep/physics/PhysicsBody3D.h"
#include "platform/lockstep/physics/PhysicsCollider3D.h"
#include "simulation/model/PresentationState.h"
#include "simulation/model/components/CharacterComponents.h"
#include "simulation/model/components/ControllerComponents.h"
#include "simulation/model/components/HexagonComponents.h"
#include "simulation/model/setup/Game.h"
#include "tests/simulation/Characters.h"

namespace tandemere::sim {
namespace {

/// The social space in a walled yard with crates, where every player walks and picks a new heading once a second.
class Walkers {
 public:
  explicit Walkers(int64_t count) : count_(static_cast<int>(count)) {
    for (int slot = 0; slot < count_; ++slot) {
      Game.Join(slot, PlayerAt("walker" + std::to_string(slot), {slot % 8 * 4 - 14, 0, slot / 8 * 4 - 14}));
    }
    for (int tick = 0; tick < 120; ++tick) Tick();
    // Idle characters cost less, so a yard in which anyone stands still would flatter the figures.
    const std::vector<FPVector3> before = Positions();
    for (int tick = 0; tick < 60; ++tick) Tick();
    const std::vector<FPVector3> after = Positions();
    for (int slot = 0; slot < count_; ++slot) {
      if ((after[slot] - before[slot]).Magnitude() < FP(1) / 2) {
        throw core::InvalidOperationError("A walker stood still.");
      }
    }
  }

  void Tick() {
    for (int slot = tick_++ % 60; slot < count_; slot += 60) {
      const FP heading = random_.Next(FP(), FPMath::kTwoPi);
      Game.Steer(PlayerRef::FromSlot(slot), {FPMath::Sin(heading), FPMath::Cos(heading)});
    }
    // Steering makes the input's bytes, as a device would; the tick starts from them.
    const size_t before = AllocationsOnThisThread();
    Game.Tick();
    Game.ClearEvents();
    TickAllocations += AllocationsOnThisThread() - before;
  }

  /// Of each player's character, which must have appeared.
  std::vector<FPVector3> Positions() {
    std::vector<FPVector3> positions;
    for (int slot = 0; slot < count_; ++slot) {
      const EntityRef character = CharacterOf(Game.Frame(), "walker" + std::to_string(slot));
      positions.push_back(core::Require(Game.Frame().TryGet<Transform3D>(character), "a walker's character").Position);
    }
    return positions;
  }

  HeadlessGame Game{{.Map = "Maps/CrateYard"}};
  /// Made by the verified ticks, since the start.
  size_t TickAllocations = 0;

 private:
  int count_;
  int tick_ = 0;
  RNG random_ = RNG::FromSeed(1);
};

/// A whole verified tick, from the input's bytes on: every system and the physics.
void Tick(benchmark::State& state) {
  Walkers walkers(state.range());
  const size_t before = walkers.TickAllocations;
  for (auto _ : state) walkers.Tick();
  const auto allocations = static_cast<double>(walkers.TickAllocations - before);
  state.counters["allocations"] = {allocations, benchmark::Counter::kAvgIterations};
  if (allocations > 0) state.SkipWithError("A steady tick allocated memory.");
}
BENCHMARK(Tick)->Arg(64)->Arg(16)->Unit(benchmark::kMicrosecond);

/// The copy that starts a rollback.
void FrameCopy(benchmark::State& state) {
  Walkers walkers(state.range());
  for (auto _ : state) walkers.Game.Predict(0);
}
BENCHMARK(FrameCopy)->Arg(64)->Unit(benchmark::kMicrosecond);

/// That copy and ten predicted ticks.
void Rollback(benchmark::State& state) {
  Walkers walkers(state.range());
  for (auto _ : state) {
    walkers.Game.Predict(10);
    state.PauseTiming();
    walkers.Tick();
    state.ResumeTiming();
  }
}
BENCHMARK(Rollback)->Arg(64)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

/// A frame with the components of 64 players of the player-controller model, the larger of the two, and some tiles.
class FullRoom {
 public:
  explicit FullRoom(int64_t tiles) {
    for (int tile = 0; tile < tiles; ++tile) CreateWith<Transform3D, PhysicsCollider3D, Hexagon>();
    for (int player = 0; player < kMaxPlayers; ++player) {
      CreateWith<PlayerController, PlayerInput, Avatar, Overlay, VoiceChat>();
      CreateWith<Transform3D, PhysicsCollider3D, PhysicsBody3D, HFSMAgent, PlayerControllerRef,
                 _CharacterPhysicsDataRef, CharacterPhysicsInput, CharacterPhysicsJump, EffectiveContact,
                 EffectiveContactFrame, PresentationID, PresentationFrame>();
    }
  }

  lockstep::Frame& Source() { return *source_; }
  lockstep::Frame& Target() { return *target_; }

 private:
  static Bytes ConfigBytes() {
    RuntimeConfig config;
    config.Map = AssetRef<Map>::FromPath("Maps/TestYard");
    config.SimulationConfig = AssetRef<SimulationConfig>::FromPath(kSimulationConfigPath);
    return RuntimeConfig::ToByteArray(config);
  }

  template <class... Components>
  void CreateWith() {
    const EntityRef entity = source_->Create();
    (source_->Add<Components>(entity), ...);
  }

  AssetDatabase assets_{Game(), core::JoinPath(core::DefaultContentFolder(), kAssetFolder)};
  Simulation simulation_{assets_, ConfigBytes()};
  std::unique_ptr<lockstep::Frame> source_ = simulation_.CreateFrame();
  std::unique_ptr<lockstep::Frame> target_ = simulation_.CreateFrame();
};

void FullRoomCopy(benchmark::State& state) {
  FullRoom room(state.range());
  for (auto _ : state) room.Target().CopyFrom(room.Source());
}
BENCHMARK(FullRoomCopy)->ArgName("tiles")->Arg(0)->Arg(500)->Unit(benchmark::kMicrosecond);

void FrameChecksum(benchmark::State& state) {
  FullRoom room(0);
  for (auto _ : state) benchmark::DoNotOptimize(room.Source().Checksum());
}
BENCHMARK(FrameChecksum)->Unit(benchmark::kMicrosecond);

void FrameRestore(benchmark::State& state) {
  FullRoom room(0);
  const Bytes snapshot = room.Source().Snapshot();
  for (auto _ : state) room.Target().Restore(snapshot);
  state.counters["snapshot bytes"] = static_cast<double>(snapshot.size());
}
BENCHMARK(FrameRestore)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tandemere::sim
