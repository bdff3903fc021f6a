#include <benchmark/benchmark.h>

#include "tests/simulation/Characters.h"

namespace tandemere::sim {
namespace {

/// A whole verified tick of the social space, from the input's bytes on.
void TickOf64Walkers(benchmark::State& state) {
  constexpr int kTicksPerLeg = 30;
  HeadlessGame game;
  FillTheYard(game);
  int tick = 0;
  for (auto _ : state) {
    if (tick % kTicksPerLeg == 0) SteerRoundSquares(game, tick / kTicksPerLeg);
    game.Tick();
    game.ClearEvents();
    ++tick;
  }
}
BENCHMARK(TickOf64Walkers)->Unit(benchmark::kMicrosecond)->Iterations(3600);

}  // namespace
}  // namespace tandemere::sim
