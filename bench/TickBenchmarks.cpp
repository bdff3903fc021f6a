#include <benchmark/benchmark.h>

#include "bench/AllocationCount.h"
#include "platform/lockstep/math/FP.h"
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
}  // namespace tandemere::sim
