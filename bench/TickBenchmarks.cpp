#include <benchmark/benchmark.h>

#include "platform/lockstep/math/FPMath.h"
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
  }

  void Tick() {
    for (int slot = tick_++ % 60; slot < count_; slot += 60) {
      const FP heading = random_.Next(FP(), FPMath::kTwoPi);
      Game.Steer(PlayerRef::FromSlot(slot), {FPMath::Sin(heading), FPMath::Cos(heading)});
    }
    Game.Tick();
    Game.ClearEvents();
  }

  HeadlessGame Game{{.Map = "Maps/CrateYard"}};

 private:
  int count_;
  int tick_ = 0;
  RNG random_ = RNG::FromSeed(1);
};

/// A whole verified tick, from the input's bytes on: every system and the physics.
void Tick(benchmark::State& state) {
  Walkers walkers(state.range());
  for (auto _ : state) walkers.Tick();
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
