/*
 * Measures how much processor time the realtime service takes to serve a full room of simulated
 * devices. The service has its own thread, while all the devices are updated on the benchmark's
 * thread at 30 frames a second. Subtracting that thread's time from the process's leaves the
 * service's share.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <list>
#include <random>
#include <thread>

#include "platform/realtime/service/RealtimeService.h"
#include "tests/sessions/TestDevice.h"
#include "tests/sessions/WalkGame.h"

namespace tandemere::realtime {
namespace {

using namespace std::chrono_literals;
using namespace testing_support;

constexpr Time kFrameTime = Time(1s) / 30;

/// The worst case for the wire: a stick that is somewhere else in every frame.
void MakeRestless(TestDevice& device, std::mt19937& random) {
  // Sends the player data once the device's game has started, under the device's own user id.
  device.Started = [](TestDevice& self) { self.Game().SendPlayerData(WalkPlayer(self.UserId())); };
  device.Playing = [&random](TestDevice& self) {
    // Raw values run from -65,536 to 65,535. The cast to a signed type comes before the
    // subtraction, so that a remainder of 0 can become -65,536. The generator is captured by
    // reference and must outlive the devices' updates.
    const auto axis = [&] { return lockstep::FP::FromRaw(static_cast<int64_t>(random() % 131'072) - 65'536); };
    self.Input = WalkInput({axis(), axis()});
  };
}

double CpuSeconds(clockid_t clock) {
  timespec used{};
  clock_gettime(clock, &used);
  return static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) / 1e9;
}

double OtherThreadsCpuSeconds() { return CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - CpuSeconds(CLOCK_THREAD_CPUTIME_ID); }

/// What the service's thread uses for one full room over real UDP, in real time. An iteration is one second.
void FullRoomService(benchmark::State& state) {
  const WalkGame game;
  // Port 0 lets the system choose a free port; the devices ask the service for the actual address
  // below.
  const auto service = ServiceThread::TryStart({.Listen = {"127.0.0.1", 0}});
  UdpNetwork network;
  std::mt19937 random;
  // A list keeps its elements in place as it grows, so references to devices stay valid.
  std::list<TestDevice> devices;
  for (int i = 0; i < lockstep::kMaxPlayers; ++i) {
    TestDevice& device =
        devices.emplace_back(network, DeviceSetup{.Assets = &game.Assets, .Config = &game.Config}, std::to_string(i));
    device.Setup.App.Service = service->ListeningOn();
    MakeRestless(device, random);
    device.Join();
  }
  auto next_frame = std::chrono::steady_clock::now();
  const auto play = [&](Time duration) {
    for (; duration >= kFrameTime; duration -= kFrameTime) {
      for (TestDevice& device : devices) device.Update(kFrameTime);
      // Waiting for a fixed point in time, not for a fixed span, keeps the time spent on updates
      // from adding up to a slower rate.
      std::this_thread::sleep_until(next_frame += kFrameTime);
    }
  };
  // Time for joining and settling, kept out of the figure by reading the clock afterwards.
  play(5s);
  const double before = OtherThreadsCpuSeconds();
  for (auto _ : state) play(1s);
  // With 0.6 s used over 5 iterations of a second each, this gives 60 / 5 = 12 percent.
  state.counters["% of a core"] = {100 * (OtherThreadsCpuSeconds() - before), benchmark::Counter::kAvgIterations};
  if (!std::ranges::all_of(devices, &TestDevice::IsPlaying)) state.SkipWithError("The room wasn't full.");
}
BENCHMARK(FullRoomService)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tandemere::realtime
