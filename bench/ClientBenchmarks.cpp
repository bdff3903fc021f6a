#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <fstream>

#include "client/Avatars/PlayerInstances/PlayerInstanceManager.h"
#include "platform/engine/input/InputState.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/RenderSystem.h"
#include "platform/engine/render/ViewPlan.h"
#include "tests/client/TestClient.h"

namespace tandemere::client {
namespace {

using testing_support::TestClient;

constexpr double kMegabyte = 1 << 20;

/// Joins the plaza over a link of 100 ms, and fills it up with avatars who wander about.
void FillThePlaza(TestClient& client, int64_t avatars) {
  client.Network.SetConditions({.RoundTrip = std::chrono::milliseconds(100)});
  client.Join("Clubs_Large");
  for (int i = 1; i < avatars; ++i) client.Console("spawn.tuvlet BuddyWanderType");
  client.Engine.RunFor(6);
  if (std::cmp_not_equal(client.Resolve<PlayerInstanceManager>().AllInstances().size(), avatars)) {
    throw InvalidOperationError("Not every avatar has appeared.");
  }
}

std::vector<Vec3> AvatarPositions(TestClient& client) {
  std::vector<Vec3> positions;
  for (const PlayerInstance* avatar : client.Resolve<PlayerInstanceManager>().AllInstances()) {
    positions.push_back(avatar->Object().Position());
  }
  return positions;
}

double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024;
}

double ResidentMegabytes() {
  malloc_trim(0);
  double reserved_pages = 0;
  double resident_pages = 0;
  std::ifstream("/proc/self/statm") >> reserved_pages >> resident_pages;
  return resident_pages * getpagesize() / kMegabyte;
}

/// A whole frame of 1/60 s: session, simulation, features, animation, and everything that precedes the first GL call.
/// Run it alone for its peak memory to mean anything.
void ClientFrame(benchmark::State& state) {
  TestClient client;
  FillThePlaza(client, state.range());
  RenderSystem& render = client.Resolve<RenderSystem>();
  ViewPlan plan;
  BatchList overlay;
  engine::InputState& keys = client.Engine->Get<engine::InputState>();
  std::vector<Vec3> start;
  int moving = 0;
  int frame = 0;
  for (auto _ : state) {
    // The player walks to and fro in legs of two seconds, as the others wander.
    if (frame % 120 == 0) {
      keys.InjectKey(Key::W, frame % 240 == 0);
      keys.InjectKey(Key::S, frame % 240 != 0);
      const std::vector<Vec3> positions = AvatarPositions(client);
      if (frame == 0) start = positions;
      for (size_t i = 0; frame == 120 && i < std::min(start.size(), positions.size()); ++i) {
        moving += glm::distance(positions[i], start[i]) > 0.5f;
      }
    }
    ++frame;
    client.Engine.RunFrames();
    for (const Camera* camera : render.Cameras()) {
      const View view = camera->GetView();
      plan.Build(view, render.LightingFor(view), render.Renderers(), 1024);
    }
    overlay.Clear();
    render.DrawingOverlay.Raise(overlay);
  }
  state.counters["peak MB"] = PeakMegabytes();
  // Those that moved more than half a unit over the first two seconds.
  state.counters["moving avatars"] = moving;
}
BENCHMARK(ClientFrame)->Arg(64)->Iterations(1200)->Unit(benchmark::kMicrosecond);

/// The same frame, drawn.
void ClientFrameDrawn(benchmark::State& state) {
  TestClient client({.Display = DisplayMode::Offscreen});
  RenderSystem& render = client.Resolve<RenderSystem>();
  render.RenderInterval = std::numeric_limits<int>::max();
  FillThePlaza(client, state.range());
  render.RenderInterval = 1;
  client.Engine.RunFrames();  // Compiles the shaders.
  for (auto _ : state) client.Engine.RunFrames();
  state.counters["draw calls"] = static_cast<double>(render.Statistics().DrawCalls);
  state.counters["triangles"] = static_cast<double>(render.Statistics().Triangles);
}
BENCHMARK(ClientFrameDrawn)->Arg(1)->Arg(64)->Iterations(30)->UseRealTime()->Unit(benchmark::kMillisecond);

/// Leaving one space for another, and how much memory grows once every map has been seen.
void ChangeOfSpace(benchmark::State& state) {
  constexpr std::array kMaps = {"Clubs_Large", "Forest_Large", "Fishing_Large", "Hexagon_Small",
                                "TD2Template", "ZombieTag",    "Home_Room"};
  TestClient client;
  size_t next = 0;
  const auto change = [&] {
    client.Join(kMaps[next++ % kMaps.size()]);
    client.Engine.RunFor(1);
    client.Host.Clear();
  };
  while (next < 2 * kMaps.size()) change();
  const double before = ResidentMegabytes();
  for (auto _ : state) change();
  state.counters["resident MB"] = ResidentMegabytes();
  state.counters["growth MB"] = ResidentMegabytes() - before;
}
// A whole number of rounds, so that it ends in the map that it began in.
BENCHMARK(ChangeOfSpace)->Iterations(56)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tandemere::client
